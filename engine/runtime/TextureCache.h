#pragma once
// Decoded pictures (RGBA, straight alpha, first row at the top) and the cache that loads them
// by bare file name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/PicturesAhead.h"

namespace eng {

class Texture : public Ref {
public:
    ~Texture() override;
    // Renderers that keep copies by texture id learn here when a texture is gone, so that
    // they can free its copy at once. `owner` names the registration for removal.
    static void addGoneObserver(const void* owner, std::function<void(uint64_t id)> observer);
    static void removeGoneObserver(const void* owner);

    // A texture from pixels already decoded (rgba.size() == width * height * 4).
    static Texture* create(std::string name, int width, int height, std::vector<uint8_t> rgba);
    // The stand-in for a missing or broken picture: 64 x 64, magenta and white squares.
    static Texture* placeholder(std::string name);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The decoded pixels; empty once handed over with takePixels().
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool isPlaceholder() const { return placeholder_; }
    // True for a picture decoded from a file of the asset folder, which TextureCache::decode
    // can decode again: its pixels are only a copy of the file's contents.
    bool decodable() const { return decodable_; }
    // Hands the pixels of a decodable picture over to a renderer that keeps its own copy (the
    // GPU's), so that no second copy stays in memory; pixels() is empty afterwards. Other
    // textures keep theirs and this returns an empty vector.
    std::vector<uint8_t> takePixels() const;
    // Unique per texture object, for renderers that keep GPU copies.
    uint64_t id() const { return id_; }

    // Texels, first row at the top.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };
    // The texels that can show: every texel with some alpha, widened by one texel (what a
    // filtered sample beside them reads), inside the picture. Empty for a wholly transparent
    // picture. A renderer may leave the rest of the quad out: it would draw nothing there.
    const Box& shownBox() const { return shownBox_; }

private:
    friend class TextureCache;
    Texture() = default;
    std::string name_;
    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;  // see takePixels
    Box shownBox_;
    bool placeholder_ = false;
    bool decodable_ = false;
    uint64_t id_ = 0;
};

class TextureCache {
public:
    ~TextureCache();
    // The cached texture, or the picture loaded from the asset folder (PNG or JPEG). A
    // missing or undecodable file is reported once by name and gives the placeholder.
    Texture* get(const std::string& file);
    // Decodes a picture of the asset folder to RGBA (straight alpha, first row at the top),
    // reporting nothing: false when it is missing or undecodable.
    static bool decode(const std::string& file, int& width, int& height,
                       std::vector<uint8_t>& rgba);
    // Forgets every texture; nodes keep the ones they hold.
    void removeAll();
    // Renderers that keep copies of pictures learn here when get() is about to decode one,
    // so that they can first free the copies nothing will draw again, and when it has decoded
    // one, so that they can take its pixels over at once: a new scene's or a new letter's
    // pictures then come in one at a time, not all beside the ones they replace. `owner`
    // names the registration for removal.
    struct DecodeObserver {
        std::function<void()> before;
        std::function<void(const Texture&)> decoded;
    };
    static void addDecodeObserver(const void* owner, DecodeObserver observer);
    static void removeDecodeObserver(const void* owner);
    // Lets go of the pictures nothing but the cache holds (a letter's pictures once another
    // letter is laid out), keeping the most recently used of them up to `keepBytes` of pixels
    // for a quick return. The director calls it at the end of every frame.
    void releaseUnused(std::size_t keepBytes);
    std::size_t size() const { return textures_.size(); }
    // Pixel bytes of the pictures the cache holds.
    std::size_t bytes() const;
    // The names of the pictures the cache holds that were decoded from files, sorted.
    std::vector<std::string> decodedNames() const;

    // Starts decoding `files` of the asset folder on background threads (see PicturesAhead),
    // for get() to take instead of decoding them itself; replaces an earlier start.
    void decodeAhead(const std::vector<std::string>& files, int threads);
    // Stops that decoding and frees what get() did not take.
    void endDecodeAhead() { ahead_.reset(); }

private:
    struct Entry {
        Texture* texture = nullptr;  // retained once
        uint64_t lastHeld = 0;       // releaseUnused pass in which something else held it
    };
    std::unordered_map<std::string, Entry> textures_;
    uint64_t pass_ = 0;
    std::unique_ptr<PicturesAhead> ahead_;
};

// A TrueType font, loaded once per file and kept for the life of the director.
class Font {
public:
    ~Font();
    // Extent of one line of `text` at em size `pixelSize`: width = advances (with kerning),
    // height = ascent - descent.
    struct Metrics {
        float width = 0, height = 0;
    };
    Metrics measure(const std::string& text, float pixelSize) const;
    // The text rendered white with coverage in alpha, at its measured size (rounded up).
    Texture* rasterize(const std::string& text, float pixelSize) const;
    const std::string& name() const { return name_; }

    static std::unique_ptr<Font> load(const std::string& name, std::vector<uint8_t> data);

private:
    Font() = default;
    struct Impl;
    std::string name_;
    std::unique_ptr<Impl> impl_;
};

class FontCache {
public:
    // Null (reported once by name) when the file is missing or is not a font.
    Font* get(const std::string& file);

private:
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace eng
