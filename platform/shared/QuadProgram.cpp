/*
 * Compiles and links the shader pair that draws textured, tinted quads, for both desktop GL and
 * OpenGL ES. build() joins a version line to each body, fixes the attribute slots, links, and
 * looks up the uniforms; use() and setView() depend on those locations, so they come after a
 * successful build().
 */
#include "platform/shared/QuadProgram.h"

#include <algorithm>
#include <vector>

namespace shared {

namespace {

const char* const kVertexBody = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uProjection;  // (2 / width, 2 / height, -1, -1)
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

const char* const kFragmentBody = R"(
varying vec2 vTexCoord;
varying vec4 vColor;
uniform sampler2D uTexture;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

}  // namespace

QuadProgram::QuadProgram(GlApi& gl) : QuadProgram(gl, kVertexBody, kFragmentBody) {}

QuadProgram::~QuadProgram() {
    if (program_) gl_.DeleteProgram(program_);
}

GLuint QuadProgram::compile(GLenum type, const char* body) {
    std::string source = gl_.es ? "#version 100\n" : "#version 120\n";
    // GLSL ES gives fragment shaders no default float precision, so without this line the float
    // declarations would not compile.
    if (gl_.es && type == GL_FRAGMENT_SHADER) source += "precision mediump float;\n";
    source += body;
    GLuint shader = gl_.CreateShader(type);
    const char* text = source.c_str();
    gl_.ShaderSource(shader, 1, &text, nullptr);
    gl_.CompileShader(shader);
    return shader;
}

// The first of the two shaders that did not compile, with the driver's message; false when
// both did.
bool QuadProgram::compileFailed(GLuint vs, GLuint fs, std::string* error) {
    for (GLuint shader : {vs, fs}) {
        GLint ok = 0;
        gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok) continue;
        GLint len = 0;
        gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so log.data() is a valid C string even when the driver reports
        // length 0.
        std::vector<char> log(std::size_t(std::max(len, 1)), '\0');
        gl_.GetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        if (error) *error = std::string("shader does not compile: ") + log.data();
        return true;
    }
    return false;
}

// Each status query waits for the GPU to catch up (in a browser, a round trip to its GPU
// process): the shaders' own statuses are asked only when the program does not link.
bool QuadProgram::build(std::string* error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody_);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody_);
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vs);
    gl_.AttachShader(program_, fs);
    // Attribute slots take effect at the next link, so they are bound before LinkProgram;
    // QuadBatch::flush() feeds the same constants.
    gl_.BindAttribLocation(program_, kPosition, "aPosition");
    gl_.BindAttribLocation(program_, kTexCoord, "aTexCoord");
    gl_.BindAttribLocation(program_, kColor, "aColor");
    gl_.LinkProgram(program_);
    GLint ok = 0;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    // When both shaders compiled, the failure lies in the link itself, and the program's own log
    // is reported.
    if (!ok && !compileFailed(vs, fs, error)) {
        GLint len = 0;
        gl_.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(std::size_t(std::max(len, 1)), '\0');
        gl_.GetProgramInfoLog(program_, GLsizei(log.size()), nullptr, log.data());
        if (error) *error = std::string("shader program does not link: ") + log.data();
    }
    // This only marks them for deletion: attached shaders live on until the program is deleted.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    if (!ok) return false;
    projection_ = gl_.GetUniformLocation(program_, "uProjection");
    sampler_ = gl_.GetUniformLocation(program_, "uTexture");
    return true;
}

void QuadProgram::use() const {
    gl_.UseProgram(program_);
    // Unit 0 matches the GL_TEXTURE0 that QuadBatch::flush() binds to.
    gl_.Uniform1i(sampler_, 0);
}

void QuadProgram::setView(float width, float height) const {
    // Uniforms go to the program in use, so use() must come first. At width 800, x = 0 maps to -1,
    // 400 to 0 and 800 to 1.
    gl_.Uniform4f(projection_, 2.0f / width, 2.0f / height, -1.0f, -1.0f);
}

}  // namespace shared
