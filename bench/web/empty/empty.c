// The smallest emscripten WebGL page: one context, one cleared frame, then it notes the time,
// as the game does at its first drawn frame. The yardstick of first-frame.mjs.
#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

static void frame(void) {
    glClearColor(0.18f, 0.53f, 0.84f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EM_ASM(Module.firstFrameAt = performance.now(););
    emscripten_cancel_main_loop();
}

int main(void) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.alpha = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &attrs);
    if (ctx <= 0) return 1;
    emscripten_webgl_make_context_current(ctx);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
