// The picture decoder (PNG and JPEG) on arbitrary bytes, through the texture cache.
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::freshDirector();
    fuzz::writeInput("fuzz.png", data, size);
    eng::director().textures().get("fuzz.png");
    eng::Director::reset();
    return 0;
}
