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

    explicit QuadProgram(GlApi& gl) : gl_(gl) {}
    ~QuadProgram();
    QuadProgram(const QuadProgram&) = delete;
    QuadProgram& operator=(const QuadProgram&) = delete;

    // Compiles and links; false with the driver's message in *error.
    bool build(std::string* error);
    void use() const;
    // Maps window pixels (0..width, 0..height, origin bottom left) onto the viewport.
    void setView(float width, float height) const;

private:
    GLuint compile(GLenum type, const char* body, std::string* error);
    GlApi& gl_;
    GLuint program_ = 0;
    GLint projection_ = -1;
    GLint sampler_ = -1;
};

}  // namespace shared
