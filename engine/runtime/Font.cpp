// TrueType fonts: measuring and rasterising one line of text, and the font cache.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"

namespace eng {

struct Font::Impl {
    std::vector<uint8_t> data;  // stbtt_fontinfo points into it
    stbtt_fontinfo info{};
};

namespace {

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::vector<int> decodeUtf8(const std::string& s) {
    std::vector<int> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& name, std::vector<uint8_t> data) {
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    if (impl->data.size() < 12) return nullptr;
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
    std::unique_ptr<Font> font(new Font());
    font->name_ = name;
    font->impl_ = std::move(impl);
    return font;
}

Font::Metrics Font::measure(const std::string& text, float pixelSize) const {
    const stbtt_fontinfo& info = impl_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    std::vector<int> cps = decodeUtf8(text);
    float width = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, cps[i], &advance, &bearing);
        width += advance * scale;
        if (i + 1 < cps.size())
            width += stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1]) * scale;
    }
    return {width, (ascent - descent) * scale};
}

Texture* Font::rasterize(const std::string& text, float pixelSize) const {
    Metrics m = measure(text, pixelSize);
    const int w = int(std::ceil(m.width)), h = int(std::ceil(m.height));
    if (w <= 0 || h <= 0) return nullptr;
    const stbtt_fontinfo& info = impl_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float baseline = ascent * scale;

    std::vector<uint8_t> coverage(std::size_t(w) * h, 0);
    std::vector<unsigned char> glyph;
    std::vector<int> cps = decodeUtf8(text);
    float pen = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const int cp = cps[i];
        const float shift = pen - std::floor(pen);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            glyph.assign(std::size_t(gw) * gh, 0);
            stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale, scale, shift,
                                              0, cp);
            const int ox = int(std::floor(pen)) + x0, oy = int(std::lround(baseline)) + y0;
            for (int y = 0; y < gh; ++y) {
                const int ty = oy + y;
                if (ty < 0 || ty >= h) continue;
                for (int x = 0; x < gw; ++x) {
                    const int tx = ox + x;
                    if (tx < 0 || tx >= w) continue;
                    uint8_t& dst = coverage[std::size_t(ty) * w + tx];
                    dst = std::max(dst, glyph[std::size_t(y) * gw + x]);
                }
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
        pen += advance * scale;
        if (i + 1 < cps.size()) pen += stbtt_GetCodepointKernAdvance(&info, cp, cps[i + 1]) * scale;
    }

    // White text, coverage in alpha; rows top first like decoded pictures.
    std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
    for (std::size_t p = 0; p < coverage.size(); ++p) {
        rgba[p * 4 + 0] = rgba[p * 4 + 1] = rgba[p * 4 + 2] = 255;
        rgba[p * 4 + 3] = coverage[p];
    }
    return Texture::create(name_ + ":" + text, w, h, std::move(rgba));
}

Font* FontCache::get(const std::string& file) {
    if (auto it = fonts_.find(file); it != fonts_.end()) return it->second.get();
    std::unique_ptr<Font> font;
    std::vector<uint8_t> data;
    if (director().assets().read(file, data)) {  // warns "missing asset" itself
        font = Font::load(file, std::move(data));
        if (!font) director().diagnostics().warnOnce("bad asset: " + file);
    }
    // Remembered either way, so a missing font is looked for (and reported) once.
    Font* result = font.get();
    fonts_.emplace(file, std::move(font));
    return result;
}

}  // namespace eng
