// Reading the pack's files: the largest PNG and the JPEG through the engine's decoder, and a
// label rasterised by the engine's font code, each beside stb's decoder for comparison.
#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/PictureDecoder.h"
#include "engine/runtime/TextureCache.h"

namespace {

// Reads the whole file into memory, with {} as the end-of-stream iterator. A file that cannot be
// opened gives an empty vector and no error here.
std::vector<uint8_t> packFile(const char* name) {
    std::ifstream in(std::filesystem::path(ABC_ASSET_DIR) / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Indexed by the benchmark argument: 0 is the PNG and 1 the JPEG, for both decoders.
const char* const kPictures[] = {"Splash_BG.png", "PlayArea_BG.jpg"};

// The file is read before the loop, so disk time is not measured. The same rgba vector is handed
// to the decoder in each iteration, while the stb version below builds a new one.
void BM_DecodePicture(benchmark::State& state) {
    const std::vector<uint8_t> data = packFile(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        if (!eng::decodePicture(data, w, h, rgba)) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(rgba.data());
    }
    // Counts the bytes of the compressed file, not of the decoded pixels, so the rates of the two
    // decoders compare for the same picture.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_DecodePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodePictureStb(benchmark::State& state) {
    const std::vector<uint8_t> data = packFile(kPictures[state.range(0)]);
    state.SetLabel(kPictures[state.range(0)]);
    for (auto _ : state) {
        int w = 0, h = 0, n = 0;
        // The final 4 asks for RGBA whatever channel count the file has (that goes to n), which is
        // why the copy takes w * h * 4 bytes: 100 x 50 pixels would be 20,000.
        stbi_uc* p = stbi_load_from_memory(data.data(), int(data.size()), &w, &h, &n, 4);
        if (!p) state.SkipWithError("not decoded");
        std::vector<uint8_t> rgba(p, p + std::size_t(w) * h * 4);  // the copy the cache made
        stbi_image_free(p);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_DecodePictureStb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The learning card's word at its size, and the completion card's big letter.
struct Text {
    const char* text;
    float size;
};
const Text kTexts[] = {{"Apple", 120}, {"A", 200}};

void BM_RasterizeLabel(benchmark::State& state) {
    eng::Director::reset();
    // Loaded once outside the loop, so only rasterising is timed, not reading the font.
    auto font = eng::Font::load("Arial Bold.ttf", packFile("Arial Bold.ttf"));
    if (!font) return state.SkipWithError("no font");
    const Text& t = kTexts[state.range(0)];
    state.SetLabel(t.text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(font->rasterize(t.text, t.size));
        // Drained in each iteration so that pooled objects cannot pile up over the run; the cost
        // is part of the measured time.
        eng::ReleasePool::instance().drain();
    }
    eng::Director::reset();
}
BENCHMARK(BM_RasterizeLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same text through stb_truetype, as the engine drew it before.
void BM_RasterizeLabelStb(benchmark::State& state) {
    const std::vector<uint8_t> data = packFile("Arial Bold.ttf");
    stbtt_fontinfo info{};
    // Index 0 picks the first font in the file. info keeps pointing into data, so data must
    // outlive it.
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return state.SkipWithError("no font");
    const Text& t = kTexts[state.range(0)];
    state.SetLabel(t.text);
    for (auto _ : state) {
        // Maps the em square to t.size pixels: a font of 2048 units per em at size 120 would get
        // 120 / 2048, about 0.059.
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, t.size);
        std::vector<unsigned char> glyph;
        float pen = 0;
        // Takes each byte as one code point, which holds for ASCII text such as these words.
        for (const char* c = t.text; *c; ++c) {
            int x0, y0, x1, y1;
            // Only the fraction of the pen position shifts the glyph: a pen at 87.4 gives 0.4. The
            // box and the bitmap must get the same shift, or the buffer may not fit the glyph.
            stbtt_GetCodepointBitmapBoxSubpixel(&info, *c, scale, scale, pen - std::floor(pen), 0,
                                                &x0, &y0, &x1, &y1);
            // One coverage byte per pixel, in rows without padding. The buffer is reused from
            // glyph to glyph, and the glyphs are not joined into one picture.
            glyph.assign(std::size_t(x1 - x0) * (y1 - y0), 0);
            stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), x1 - x0, y1 - y0, x1 - x0, scale,
                                              scale, pen - std::floor(pen), 0, *c);
            int advance, bearing;
            stbtt_GetCodepointHMetrics(&info, *c, &advance, &bearing);
            // The advance is in font units, so it is scaled to pixels. The sum is not rounded,
            // which keeps the fraction for the next glyph.
            pen += advance * scale;
            benchmark::DoNotOptimize(glyph.data());
        }
    }
}
BENCHMARK(BM_RasterizeLabelStb)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
