#pragma once
// The one shader program: textured quads, premultiplied texture × premultiplied vertex colour.
// Written in GLSL ES 1.00 (WebGL, Android); a desktop GL 2.1 context gets the same source
// under "#version 120".
#include <string>

#include "platform/shared/GlApi.h"

namespace shared {

class QuadProgram {
public:
    static constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2;

    explicit QuadProgram(GlApi& gl);
    // Other shader bodies (the tests' broken ones), in the same source frame.
    QuadProgram(GlApi& gl, const char* vertexBody, const char* fragmentBody)
        : gl_(gl), vertexBody_(vertexBody), fragmentBody_(fragmentBody) {}
    ~QuadProgram();
    QuadProgram(const QuadProgram&) = delete;
    QuadProgram& operator=(const QuadProgram&) = delete;

    // Compiles and links; false with the driver's message in *error.
    bool build(std::string* error);
    void use() const;
    // Maps window pixels (0..width, 0..height, origin bottom left) onto the viewport.
    void setView(float width, float height) const;

private:
    GLuint compile(GLenum type, const char* body);
    bool compileFailed(GLuint vs, GLuint fs, std::string* error);
    GlApi& gl_;
    const char* vertexBody_;
    const char* fragmentBody_;
    GLuint program_ = 0;
    GLint projection_ = -1;
    GLint sampler_ = -1;
};

}  // namespace shared
