#pragma once
// Saving what was drawn as a PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shared/GlApi.h"
#include "platform/shared/ViewMapping.h"

namespace desktop {

// The RGBA pixels of `rect` of the current framebuffer, top row first.
std::vector<uint8_t> readPixels(shared::GlApi& gl, const shared::PixelRect& rect);

// Writes RGBA pixels (top row first) as an opaque PNG. False, with the reason in *error,
// when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);

}  // namespace desktop
