// Textures and the cache that decodes them from the asset folder.
#include "engine/runtime/TextureCache.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Director.h"
#include "engine/runtime/PictureDecoder.h"

namespace eng {

namespace {
uint64_t nextTextureId = 1;

template <class Observer>
using Observers = std::vector<std::pair<const void*, Observer>>;

// One list for all textures, built on first use. Observers are called while the vector is walked,
// so they must not add or remove observers from inside the call.
Observers<std::function<void(uint64_t)>>& goneObservers() {
    static Observers<std::function<void(uint64_t)>> observers;
    return observers;
}

Observers<TextureCache::DecodeObserver>& decodeObservers() {
    static Observers<TextureCache::DecodeObserver> observers;
    return observers;
}
}  // namespace

Texture::~Texture() {
    // Observers get only the id, as the texture is already being destroyed.
    for (const auto& [owner, observer] : goneObservers()) observer(id_);
}

void Texture::addGoneObserver(const void* owner, std::function<void(uint64_t id)> observer) {
    goneObservers().emplace_back(owner, std::move(observer));
}

void Texture::removeGoneObserver(const void* owner) {
    // Drops every observer registered under this owner, not just one.
    std::erase_if(goneObservers(), [owner](const auto& o) { return o.first == owner; });
}

void TextureCache::addDecodeObserver(const void* owner, DecodeObserver observer) {
    decodeObservers().emplace_back(owner, std::move(observer));
}

void TextureCache::removeDecodeObserver(const void* owner) {
    std::erase_if(decodeObservers(), [owner](const auto& o) { return o.first == owner; });
}

namespace {

// Finds the smallest box around pixels with non-zero alpha, then widens it by one pixel on each
// side within the picture. In a 10 by 10 picture with only pixel (4, 5) shown, the box starts at
// (3, 4) and is 3 by 3. A fully transparent picture gives a default Box.
Texture::Box shownBoxOf(int width, int height, const std::vector<uint8_t>& rgba) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + std::size_t(y) * std::size_t(width) * 4;
        // The first shown pixel from the left, then the last from the right: an opaque row
        // costs two looks, not one a pixel.
        int first = 0;
        while (first < width && row[first * 4 + 3] == 0) ++first;
        if (first == width) continue;
        // This scan needs no bounds check: the row is known to hold a shown pixel, at the latest
        // at first.
        int last = width - 1;
        while (row[last * 4 + 3] == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {};
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(width - 1, x1 + 1);
    y1 = std::min(height - 1, y1 + 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// Pixels that do not match the given size yield a placeholder instead of null. The result is
// autoreleased, so whoever keeps it must retain it.
Texture* Texture::create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return placeholder(std::move(name));
    auto* t = new Texture();
    t->name_ = std::move(name);
    t->width_ = width;
    t->height_ = height;
    // Must come before the move below, which empties rgba.
    t->shownBox_ = shownBoxOf(width, height, rgba);
    t->pixels_ = std::move(rgba);
    t->id_ = nextTextureId++;
    t->autorelease();
    return t;
}

Texture* Texture::placeholder(std::string name) {
    constexpr int kSize = 64, kCell = 8;
    auto* t = new Texture();
    t->name_ = std::move(name);
    t->width_ = t->height_ = kSize;
    t->pixels_.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Cells alternate by the parity of their column plus row: pixel (0, 0) is magenta, (8,
            // 0) is white and (8, 8) is magenta again.
            bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            uint8_t* p = &t->pixels_[(y * kSize + x) * 4];
            p[0] = 255, p[1] = magenta ? 0 : 255, p[2] = 255, p[3] = 255;
        }
    }
    t->placeholder_ = true;
    t->shownBox_ = {0, 0, kSize, kSize};
    t->id_ = nextTextureId++;
    t->autorelease();
    return t;
}

TextureCache::~TextureCache() {
    removeAll();
}

// Moves the pixels out although the method is const, so a second call returns an empty vector. A
// texture not marked decodable keeps its pixels and gives an empty result.
std::vector<uint8_t> Texture::takePixels() const {
    if (!decodable_) return {};
    return std::move(pixels_);
}

// Decodes without touching the cache or telling the observers. Checking exists() first makes a
// missing file a plain false, without the warning read() would give.
bool TextureCache::decode(const std::string& file, int& width, int& height,
                          std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> data;
    return director().assets().exists(file) &&
           director().assets().read(file, data, kMaxPictureBytes) &&
           decodePicture(data, width, height, rgba);
}

// The cache holds its own reference to the result. A caller that keeps the pointer must retain it
// too, or releaseUnused() may drop the texture.
Texture* TextureCache::get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) {
        it->second.lastHeld = pass_;
        return it->second.texture;
    }
    // Runs on every cache miss, before the file is read. A failed load therefore gives before()
    // with no decoded() after it.
    for (const auto& [owner, observer] : decodeObservers()) observer.before();
    Texture* texture = nullptr;
    std::vector<uint8_t> data;
    if (director().assets().read(file, data, kMaxPictureBytes)) {  // warns by name itself
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        // take() compares the bytes just read with those decoded ahead; if it declines, the
        // picture is decoded here on the calling thread.
        if ((ahead_ && ahead_->take(file, data, w, h, rgba)) || decodePicture(data, w, h, rgba)) {
            texture = Texture::create(file, w, h, std::move(rgba));
            // create() can itself fall back to a placeholder, which must not be marked as
            // decodable.
            texture->decodable_ = !texture->placeholder_;
            if (texture->decodable_)
                for (const auto& [owner, observer] : decodeObservers()) observer.decoded(*texture);
        } else {
            director().diagnostics().warnOnce("bad asset: " + file);
        }
    }
    // A missing or broken picture is cached as its placeholder: one warning, one stand-in.
    if (!texture) texture = Texture::placeholder(file);
    texture->retain();
    textures_.emplace(file, Entry{texture, pass_});
    return texture;
}

void TextureCache::removeAll() {
    // Emptying the member first means that an observer run by a release sees an empty cache, and
    // the map being walked cannot change.
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& [name, e] : textures) e.texture->release();
}

namespace {
std::size_t pixelBytes(const Texture& t) {
    return std::size_t(t.width()) * std::size_t(t.height()) * 4;
}
}  // namespace

std::vector<std::string> TextureCache::decodedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, e] : textures_)
        if (e.texture->decodable()) names.push_back(name);
    // Sorting makes the list independent of the map's order.
    std::sort(names.begin(), names.end());
    return names;
}

void TextureCache::decodeAhead(const std::vector<std::string>& files, int threads) {
    // Destroying the old object joins its threads, so two sets of workers never run side by side.
    ahead_.reset();
    ahead_ = std::make_unique<PicturesAhead>(director().assets().root(), files, threads);
}

// Counts full RGBA size from the dimensions, even for textures whose pixels were taken.
std::size_t TextureCache::bytes() const {
    std::size_t n = 0;
    for (const auto& [name, e] : textures_) n += pixelBytes(*e.texture);
    return n;
}

// Drops textures that only the cache holds until those left fit in keepBytes. With unused sizes of
// 4, 5 and 6 MB, oldest first, and 10 MB to keep, the total goes from 15 to 11 to 6 and the newest
// stays. Textures in use are not counted against the limit.
void TextureCache::releaseUnused(std::size_t keepBytes) {
    ++pass_;
    std::vector<std::pair<uint64_t, std::string>> unused;  // (last held, name)
    std::size_t unusedBytes = 0;
    for (auto& [name, e] : textures_) {
        // One reference is the cache's own; more means that something else holds the texture.
        if (e.texture->refCount() > 1) {
            e.lastHeld = pass_;
        } else {
            unused.emplace_back(e.lastHeld, name);
            unusedBytes += pixelBytes(*e.texture);
        }
    }
    if (unusedBytes <= keepBytes) return;
    // Oldest first, until what is left fits.
    std::sort(unused.begin(), unused.end());
    // Equal passes are ordered by name, because the pairs sort on both members.
    for (const auto& [held, name] : unused) {
        if (unusedBytes <= keepBytes) break;
        auto it = textures_.find(name);
        // The size is read before release(), which may destroy the texture.
        unusedBytes -= pixelBytes(*it->second.texture);
        it->second.texture->release();
        textures_.erase(it);
    }
}

}  // namespace eng
