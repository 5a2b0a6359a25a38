#pragma once
// Gathers consecutive quads that share a texture and draws them with one call.
#include <cstdint>
#include <vector>

#include "platform/shared/GlApi.h"
#include "platform/shared/QuadVertices.h"

namespace shared {

class QuadBatch {
public:
    // 16-bit indices (all OpenGL ES 2.0 guarantees) address 65536 vertices: 16384 quads.
    static constexpr std::size_t kMaxQuads = 16384;

    explicit QuadBatch(GlApi& gl) : gl_(gl) {}
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void init();
    // Queues the item's quad with `texture`. A different texture (or a full batch) first draws
    // what was gathered.
    void add(GLuint texture, const eng::DrawItem& item);
    // Queues four ready-made vertices.
    void add(GLuint texture, const Vertex (&corners)[4]);
    // Draws what was gathered.
    void flush();

    uint64_t drawCalls = 0;  // counters the renderer resets each frame
    uint64_t quads = 0;

private:
    void prepare(GLuint texture);
    GlApi& gl_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    GLuint texture_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace shared
