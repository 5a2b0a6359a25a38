#pragma once
// The OpenGL ES 2.0 entry points the renderer uses, loaded at run time from the current
// context. Only ES 2.0 functions are listed, so the renderer stays within what WebGL and
// Android offer; on the desktop the same names exist in a GL 2.1 context.
#ifdef __EMSCRIPTEN__
// WebGL: emscripten's ES 2.0 header, whose functions are linked directly.
#include <GLES2/gl2.h>
#else
#define SDL_USE_BUILTIN_OPENGL_DEFINITIONS 1
#define GL_GLES_PROTOTYPES 0
#include <SDL2/SDL_opengles2.h>
#endif

#include <string>

namespace shared {

struct GlApi {
#define ABC_GL_FUNCTIONS(X)                             \
    X(ACTIVETEXTURE, ActiveTexture)                     \
    X(ATTACHSHADER, AttachShader)                       \
    X(BINDATTRIBLOCATION, BindAttribLocation)           \
    X(BINDBUFFER, BindBuffer)                           \
    X(BINDFRAMEBUFFER, BindFramebuffer)                 \
    X(BINDTEXTURE, BindTexture)                         \
    X(BLENDFUNC, BlendFunc)                             \
    X(BUFFERDATA, BufferData)                           \
    X(BUFFERSUBDATA, BufferSubData)                     \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)   \
    X(CLEAR, Clear)                                     \
    X(CLEARCOLOR, ClearColor)                           \
    X(COMPILESHADER, CompileShader)                     \
    X(CREATEPROGRAM, CreateProgram)                     \
    X(CREATESHADER, CreateShader)                       \
    X(DELETEBUFFERS, DeleteBuffers)                     \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)           \
    X(DELETEPROGRAM, DeleteProgram)                     \
    X(DELETESHADER, DeleteShader)                       \
    X(DELETETEXTURES, DeleteTextures)                   \
    X(DISABLE, Disable)                                 \
    X(DRAWELEMENTS, DrawElements)                       \
    X(ENABLE, Enable)                                   \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) \
    X(FINISH, Finish)                                   \
    X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)       \
    X(GENBUFFERS, GenBuffers)                           \
    X(GENFRAMEBUFFERS, GenFramebuffers)                 \
    X(GENTEXTURES, GenTextures)                         \
    X(GETERROR, GetError)                               \
    X(GETINTEGERV, GetIntegerv)                         \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)             \
    X(GETPROGRAMIV, GetProgramiv)                       \
    X(GETSHADERINFOLOG, GetShaderInfoLog)               \
    X(GETSHADERIV, GetShaderiv)                         \
    X(GETSTRING, GetString)                             \
    X(GETUNIFORMLOCATION, GetUniformLocation)           \
    X(LINKPROGRAM, LinkProgram)                         \
    X(PIXELSTOREI, PixelStorei)                         \
    X(READPIXELS, ReadPixels)                           \
    X(SCISSOR, Scissor)                                 \
    X(SHADERSOURCE, ShaderSource)                       \
    X(TEXIMAGE2D, TexImage2D)                           \
    X(TEXPARAMETERI, TexParameteri)                     \
    X(UNIFORM1I, Uniform1i)                             \
    X(UNIFORM4F, Uniform4f)                             \
    X(USEPROGRAM, UseProgram)                           \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)         \
    X(VIEWPORT, Viewport)

#define ABC_GL_MEMBER(UPPER, Name) PFNGL##UPPER##PROC Name = nullptr;
    ABC_GL_FUNCTIONS(ABC_GL_MEMBER)
#undef ABC_GL_MEMBER

    // True when the context is OpenGL ES (shaders then need no precision defaults).
    bool es = false;

    // Loads every entry point from the current context (the framebuffer functions also under
    // their EXT names). False, with the first missing name in *missing, when one is absent.
    bool load(bool esContext, std::string* missing);
};

// A new texture, bound, sampled with `filter` both ways and clamped at its edges (clamping,
// and no mipmaps, is what lets any picture size work in OpenGL ES 2.0).
GLuint newTexture(GlApi& gl, GLint filter);

}  // namespace shared
