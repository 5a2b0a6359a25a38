// The font loader on arbitrary bytes: loading, measuring and rasterising a line of text.
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::freshDirector();
    auto font = eng::Font::load("fuzz.ttf", std::vector<uint8_t>(data, data + size));
    if (font) {
        font->measure("Apple for Zebra", 40);
        font->rasterize("AWq\xc3\xa9 for", 60);
    }
    eng::Director::reset();  // drains the release pool that holds the texture
    return 0;
}
