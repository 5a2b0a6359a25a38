/*
 * Draws an engine draw list through an SDL_Renderer in a window of its own. After open succeeds,
 * drawFrame clears, walks the flattened list and presents, taking each item's SDL texture from
 * textureFor. That uploads pixels the first time an id is seen and keeps the result until the
 * destructor.
 */
#include "SdlRendererBaseline.h"

#include <cmath>
#include <vector>

#include "engine/runtime/TextureCache.h"

namespace desktop_bench {

bool SdlRendererBaseline::open(int width, int height) {
    height_ = height;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    window_ = SDL_CreateWindow("SDL renderer", 0, 0, width, height, SDL_WINDOW_SHOWN);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    return renderer_ != nullptr;
}

SdlRendererBaseline::~SdlRendererBaseline() {
    // Textures belong to the renderer, and destroying it frees them too, so they must go first.
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

SDL_Texture* SdlRendererBaseline::textureFor(const eng::Texture& t) {
    auto it = textures_.find(t.id());
    if (it != textures_.end()) return it->second;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    // Our renderer may have taken a picture's pixels for its GPU copy: decode it again.
    std::vector<uint8_t> decoded;
    int w = 0, h = 0;
    const bool again =
        t.pixels().empty() && t.decodable() && eng::TextureCache::decode(t.name(), w, h, decoded);
    SDL_UpdateTexture(tex, nullptr, again ? decoded.data() : t.pixels().data(), t.width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    textures_[t.id()] = tex;
    return tex;
}

void SdlRendererBaseline::drawFrame(const eng::DrawList& list) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const eng::DrawItem& item : list.flattened()) {
        if (!item.texture) continue;
        SDL_Texture* tex = textureFor(*item.texture);
        // The world transform is position, rotation and per-axis scale: take them apart.
        const eng::Affine& m = item.world;
        // The lengths of the transformed axes give the scales: a = 0, b = 2 yields sx = 2 and ccw
        // = 90 degrees.
        const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        const float ccw = std::atan2(m.b, m.a);
        const eng::Vec2 centre = m.apply({item.width / 2, item.height / 2});
        const float w = item.width * sx, h = item.height * sy;
        // World y grows upwards, SDL's downwards: with height_ 640, centre.y 600 and h 40, the top
        // edge is 640 - 600 - 20 = 20.
        const SDL_FRect dst{centre.x - w / 2, float(height_) - centre.y - h / 2, w, h};
        // Modulation stays on the texture, which several items may share, so it is set anew for
        // each.
        SDL_SetTextureColorMod(tex, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(tex, item.opacity);
        // SDL turns clockwise in degrees, hence the minus; the null centre means turning about
        // dst's middle.
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -ccw * 180.0 / 3.14159265358979, nullptr,
                          item.flippedX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace desktop_bench
