/*
 * Turns part of the current framebuffer into a PNG file in two independent steps. readPixels
 * copies a rectangle out of OpenGL and flips it to top row first. writePng takes that same layout,
 * four bytes a pixel without padding, encodes it in memory and only then touches the disk.
 */
#include "platform/desktop/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Our own copy of the PNG writer, kept private to this file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace desktop {

std::vector<uint8_t> readPixels(shared::GlApi& gl, const shared::PixelRect& r) {
    if (r.w <= 0 || r.h <= 0) return {};
    const std::size_t row = std::size_t(r.w) * 4;
    std::vector<uint8_t> bottomUp(row * r.h);
    // RGBA rows are a multiple of 4 bytes, so this alignment adds no padding and the pixels fill
    // the buffer exactly.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    // OpenGL returns the bottom row first: with 3 rows, output row 0 comes from input row 2.
    for (int y = 0; y < r.h; ++y)
        std::memcpy(&out[std::size_t(y) * row], &bottomUp[std::size_t(r.h - 1 - y) * row], row);
    return out;
}

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) {
        if (error) *error = "nothing to save";
        return false;
    }
    // Alpha left over from drawing would show as transparency, so bytes 3, 7, 11 and so on become
    // 255 in a copy.
    std::vector<uint8_t> opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, opaque.data(), width * 4)) {
        if (error) *error = "cannot encode the PNG";
        return false;
    }
    // Written next to the target and renamed, so a reader never sees half a file.
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered bytes may be written only on closing, so a full disk can first show up here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
