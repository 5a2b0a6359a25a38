/*
 * Collects quads as vertices on the CPU and sends them in one indexed draw call per run of equal
 * textures. init() must come before the first flush() with quads queued, since it creates both
 * buffers. Each add() passes through prepare(), which flushes when the texture changes or the
 * batch is full; the last run stays queued until the owner calls flush().
 */
#include "platform/shared/QuadBatch.h"

#include <cstddef>

#include "platform/shared/QuadProgram.h"

namespace shared {

QuadBatch::~QuadBatch() {
    if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::init() {
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        // Quad 1 gives 4, 5, 6, 4, 6, 7. The last quad starts at 65532 and ends at 65535, the
        // largest value uint16_t holds.
        const auto b = uint16_t(q * 4);
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(b + k));
    }
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                   indices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &vertexBuffer_);
    vertices_.reserve(1024);
}

void QuadBatch::prepare(GLuint texture) {
    if (texture != texture_ || vertices_.size() >= kMaxQuads * 4) {
        // Flushed before texture_ changes, because flush() binds texture_ for the vertices already
        // queued.
        flush();
        texture_ = texture;
    }
}

void QuadBatch::add(GLuint texture, const eng::DrawItem& item) {
    prepare(texture);
    appendQuad(item, vertices_);
}

void QuadBatch::add(GLuint texture, const Vertex (&corners)[4]) {
    prepare(texture);
    vertices_.insert(vertices_.end(), corners, corners + 4);
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = GLsizei(sizeof(Vertex));
    gl_.EnableVertexAttribArray(QuadProgram::kPosition);
    gl_.EnableVertexAttribArray(QuadProgram::kTexCoord);
    gl_.EnableVertexAttribArray(QuadProgram::kColor);
    // With a buffer bound to GL_ARRAY_BUFFER, the last argument is a byte offset into it, not an
    // address.
    gl_.VertexAttribPointer(QuadProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl_.VertexAttribPointer(QuadProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the bytes from 0..255 to 0..1, so 255 leaves a texture channel unchanged.
    gl_.VertexAttribPointer(QuadProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, r)));
    const std::size_t n = vertices_.size() / 4;
    gl_.DrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
    quads += n;
    vertices_.clear();
}

}  // namespace shared
