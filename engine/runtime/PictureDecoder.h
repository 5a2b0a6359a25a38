#pragma once
// PNG and JPEG files to RGBA pixels (straight alpha, first row at the top).
#include <cstdint>
#include <vector>

namespace eng {

// Largest picture decoded: 16 megapixels (64 MB of RGBA), far above any screen-sized asset.
// A header that claims more is a damaged or hostile file, refused before decoding.
constexpr long long kMaxPicturePixels = 4096LL * 4096;

// False (and nothing in the outputs) for anything that is not a whole PNG or JPEG picture of
// at most kMaxPicturePixels. Never writes to stderr.
bool decodePicture(const std::vector<uint8_t>& data, int& width, int& height,
                   std::vector<uint8_t>& rgba);

}  // namespace eng
