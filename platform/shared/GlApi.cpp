/*
 * Fills GlApi's function pointers and creates textures through them. Both forms of load() expand
 * the header's single function list, so an entry added there is loaded in either build. The
 * context must be current before load(), and load() must succeed before newTexture() is called.
 */
#include "platform/shared/GlApi.h"

#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#endif

namespace shared {

#ifdef __EMSCRIPTEN__
// In the browser every entry point is a function of emscripten's WebGL library.
bool GlApi::load(bool esContext, std::string*) {
    es = esContext;
#define ABC_GL_LINK(UPPER, Name) Name = gl##Name;
    ABC_GL_FUNCTIONS(ABC_GL_LINK)
#undef ABC_GL_LINK
    return true;
}
#else
namespace {
void* lookup(const char* name) {
    if (void* p = SDL_GL_GetProcAddress(name)) return p;
    // Older desktop drivers have the framebuffer functions only as an extension.
    std::string ext = std::string(name) + "EXT";
    return SDL_GL_GetProcAddress(ext.c_str());
}
}  // namespace

bool GlApi::load(bool esContext, std::string* missing) {
    es = esContext;
// Stops at the first name not found; pointers later in the list are then not assigned.
#define ABC_GL_LOAD(UPPER, Name)                                     \
    Name = reinterpret_cast<PFNGL##UPPER##PROC>(lookup("gl" #Name)); \
    if (!Name) {                                                     \
        if (missing) *missing = "gl" #Name;                          \
        return false;                                                \
    }
    ABC_GL_FUNCTIONS(ABC_GL_LOAD)
#undef ABC_GL_LOAD
    return true;
}
#endif

// The caller owns the name and must still give the texture its storage. `filter` also sets
// magnification, so only GL_NEAREST or GL_LINEAR fit.
GLuint newTexture(GlApi& gl, GLint filter) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

}  // namespace shared
