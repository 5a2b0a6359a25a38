// Textures and the cache that decodes them from the asset folder.
#include "engine/runtime/TextureCache.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/PictureDecoder.h"

namespace eng {

namespace {
uint64_t nextTextureId = 1;
}  // namespace

Texture* Texture::create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return placeholder(std::move(name));
    auto* t = new Texture();
    t->name_ = std::move(name);
    t->width_ = width;
    t->height_ = height;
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
            bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            uint8_t* p = &t->pixels_[(y * kSize + x) * 4];
            p[0] = 255, p[1] = magenta ? 0 : 255, p[2] = 255, p[3] = 255;
        }
    }
    t->placeholder_ = true;
    t->id_ = nextTextureId++;
    t->autorelease();
    return t;
}

TextureCache::~TextureCache() {
    removeAll();
}

Texture* TextureCache::get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    Texture* texture = nullptr;
    std::vector<uint8_t> data;
    if (director().assets().read(file, data)) {  // warns "missing asset" itself
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (decodePicture(data, w, h, rgba)) {
            texture = Texture::create(file, w, h, std::move(rgba));
        } else {
            director().diagnostics().warnOnce("bad asset: " + file);
        }
    }
    // A missing or broken picture is cached as its placeholder: one warning, one stand-in.
    if (!texture) texture = Texture::placeholder(file);
    texture->retain();
    textures_.emplace(file, texture);
    return texture;
}

void TextureCache::removeAll() {
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& [name, t] : textures) t->release();
}

}  // namespace eng
