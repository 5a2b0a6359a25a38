#pragma once
// The brush stamps on the board: each one added as the brush paints, tagged with the count
// before it, and all wiped at once when a letter is laid out. The set owns them: the vector
// that retains each stamp while it holds it (stampSprites, oldest first)
// and their number (stampCount, also the tag of the next stamp). The stamps still held when
// the set goes are released with it; the board they are drawn on releases the rest.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace tracing {

class StampSet {
public:
    static constexpr const char* kPicture = "Nail_brush_partDummy_22.png";
    static constexpr const char* kName = "stamp";

    // A stamp at `at` on `board` (z 1), tinted `colour` unless that is null.
    eng::Sprite* add(eng::Node* board, eng::Vec2 at, const eng::Color3B* colour);
    // Takes every stamp off the board, newest first, and empties the set.
    void wipe();
    int32_t count() const { return count_; }
    // The stamps held, oldest first.
    const eng::RefVector<eng::Sprite>& sprites() const { return sprites_; }

private:
    eng::RefVector<eng::Sprite> sprites_;
    int32_t count_ = 0;
};

}  // namespace tracing
