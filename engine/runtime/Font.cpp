// TrueType fonts: measuring and rasterising one line of text, and the font cache.
//
// FreeType reads the font: it checks every table and glyph against the file's size, so a
// truncated or damaged font gives missing glyphs, never a read outside the buffer. Metrics are
// taken in font units and scaled here (em size / units per em), so a label's size does not
// depend on hinting.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"

namespace eng {

struct Font::Impl {
    std::vector<uint8_t> data;  // the face reads from it for its whole life
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    float scaleFor(float pixelSize) const { return pixelSize / float(face->units_per_EM); }

    // Advance of one glyph in font units; 0 for a glyph the font cannot load.
    long advance(FT_UInt glyph) const {
        FT_Fixed units = 0;
        return FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) == 0 ? long(units) : 0;
    }

    long kerning(FT_UInt left, FT_UInt right) const {
        if (!FT_HAS_KERNING(face)) return 0;
        FT_Vector k{};
        return FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &k) == 0 ? long(k.x) : 0;
    }
};

namespace {

// Largest label picture made: 16 megapixels, far beyond any line of text on a screen. A font
// whose metrics claim more (a damaged file) gives no picture instead of gigabytes.
constexpr long long kMaxTextPixels = 4096LL * 4096;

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

std::vector<FT_UInt> glyphsOf(FT_Face face, const std::string& text) {
    std::vector<FT_UInt> glyphs;
    for (int cp : decodeUtf8(text)) glyphs.push_back(FT_Get_Char_Index(face, FT_ULong(cp)));
    return glyphs;
}

}  // namespace

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& name, std::vector<uint8_t> data) {
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    if (impl->data.size() < 12 || FT_Init_FreeType(&impl->library) != 0) return nullptr;
    if (FT_New_Memory_Face(impl->library, impl->data.data(), FT_Long(impl->data.size()), 0,
                           &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    // Only scalable faces with a sane em and vertical extent are of use to a label.
    const FT_Face f = impl->face;
    if (!FT_IS_SCALABLE(f) || f->units_per_EM < 16 || f->ascender - f->descender <= 0)
        return nullptr;
    std::unique_ptr<Font> font(new Font());
    font->name_ = name;
    font->impl_ = std::move(impl);
    return font;
}

Font::Metrics Font::measure(const std::string& text, float pixelSize) const {
    const Impl& m = *impl_;
    const float scale = m.scaleFor(pixelSize);
    std::vector<FT_UInt> glyphs = glyphsOf(m.face, text);
    float width = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        width += float(m.advance(glyphs[i])) * scale;
        if (i + 1 < glyphs.size()) width += float(m.kerning(glyphs[i], glyphs[i + 1])) * scale;
    }
    return {width, float(m.face->ascender - m.face->descender) * scale};
}

Texture* Font::rasterize(const std::string& text, float pixelSize) const {
    Metrics metrics = measure(text, pixelSize);
    const int w = int(std::ceil(metrics.width)), h = int(std::ceil(metrics.height));
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxTextPixels) return nullptr;
    const Impl& m = *impl_;
    FT_Face face = m.face;
    const float scale = m.scaleFor(pixelSize);
    const float baseline = float(face->ascender) * scale;
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72) != 0)
        return nullptr;

    std::vector<uint8_t> coverage(std::size_t(w) * h, 0);
    std::vector<FT_UInt> glyphs = glyphsOf(face, text);
    float pen = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const FT_UInt glyph = glyphs[i];
        const float shift = pen - std::floor(pen);
        // Unhinted outlines, moved by the pen's fraction of a pixel, rendered to 8-bit coverage.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_Translate(&face->glyph->outline, FT_Pos(std::lround(shift * 64)), 0);
            // A glyph far larger than the line it sits on is damaged: rendering it would make
            // a huge bitmap only to clip it away.
            FT_BBox box{};
            FT_Outline_Get_CBox(&face->glyph->outline, &box);
            const double gw = double(box.xMax - box.xMin) / 64,
                         gh = double(box.yMax - box.yMin) / 64;
            const bool sane = gw <= 4.0 * (w + h) + 64 && gh <= 4.0 * h + 64;
            if (sane && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bm = face->glyph->bitmap;
                const int ox = int(std::floor(pen)) + face->glyph->bitmap_left;
                const int oy = int(std::lround(baseline)) - face->glyph->bitmap_top;
                for (int y = 0; y < int(bm.rows); ++y) {
                    const int ty = oy + y;
                    if (ty < 0 || ty >= h) continue;
                    const uint8_t* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
                    for (int x = 0; x < int(bm.width); ++x) {
                        const int tx = ox + x;
                        if (tx < 0 || tx >= w) continue;
                        uint8_t& dst = coverage[std::size_t(ty) * w + tx];
                        dst = std::max(dst, row[x]);
                    }
                }
            }
        }
        pen += float(m.advance(glyph)) * scale;
        if (i + 1 < glyphs.size()) pen += float(m.kerning(glyph, glyphs[i + 1])) * scale;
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
    if (auto it = fonts_.find(file); it != fonts_.end()) {
        director().assets().noteUse(file);
        return it->second.get();
    }
    std::unique_ptr<Font> font;
    std::vector<uint8_t> data;
    if (director().assets().read(file, data, kMaxFontBytes)) {  // warns by name itself
        font = Font::load(file, std::move(data));
        if (!font) director().diagnostics().warnOnce("bad asset: " + file);
    }
    // Remembered either way, so a missing font is looked for (and reported) once.
    Font* result = font.get();
    fonts_.emplace(file, std::move(font));
    return result;
}

}  // namespace eng
