#pragma once
// The ten palette colours: the brush stamps, the fill and the completion card's labels are
// tinted with the entry that selectedColour names.
#include "engine/core/Math.h"

namespace tracing {

constexpr int kPaletteCount = 10;

struct PaletteColour {
    const char* swatch;  // the swatch picture
    eng::Color3B colour;
    const char* sound;  // the spoken colour name
};

// Entry 1..10, or null for any other index (callers then leave the colour alone).
const PaletteColour* paletteColour(int index);

}  // namespace tracing
