// Decoding PNG and JPEG files for the tests (a private copy of stb_image).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "PlayerHarness.h"

namespace desktop_test {

Picture loadPicture(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    if (!data) return {};
    p.rgba.assign(data, data + std::size_t(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

}  // namespace desktop_test
