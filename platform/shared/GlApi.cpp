#include "platform/shared/GlApi.h"

#include <SDL2/SDL.h>

namespace desktop {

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
#define ABC_GL_LOAD(UPPER, Name)                                         \
    Name = reinterpret_cast<PFNGL##UPPER##PROC>(lookup("gl" #Name));    \
    if (!Name) {                                                          \
        if (missing) *missing = "gl" #Name;                               \
        return false;                                                     \
    }
    ABC_GL_FUNCTIONS(ABC_GL_LOAD)
#undef ABC_GL_LOAD
    return true;
}

}  // namespace desktop
