#pragma once
// The comparison: the engine's draw list drawn through SDL's own 2D renderer, one
// SDL_RenderCopyEx call per item (colour and alpha modulation set per call).
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/scene/DrawList.h"

namespace desktop_bench {

class SdlRendererBaseline {
public:
    // Its own window, with SDL's accelerated (OpenGL) renderer and no vsync.
    bool open(int width, int height);
    ~SdlRendererBaseline();
    void drawFrame(const eng::DrawList& list);

private:
    SDL_Texture* textureFor(const eng::Texture& t);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int height_ = 0;
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
};

}  // namespace desktop_bench
