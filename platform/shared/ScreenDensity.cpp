/*
 * Two stateless functions turn what the system reports into dots per inch and leave the step to
 * millimetres to pixelsPerMillimetreAt. Each input is checked first, and a default stands in for
 * one that is not finite or out of range.
 */
#include "platform/shared/ScreenDensity.h"

#include <cmath>

#include "engine/services/ScreenDensity.h"

namespace shared {
namespace {

constexpr float kLeastDpi = 50;
constexpr float kMostDpi = 1000;

}  // namespace

float desktopPixelsPerMillimetre(bool known, float displayDpi, float drawablePerWindowUnit) {
    const bool believed =
        known && std::isfinite(displayDpi) && displayDpi >= kLeastDpi && displayDpi <= kMostDpi;
    const float dpi = believed ? displayDpi : kFallbackDpi;
    const bool scaled = std::isfinite(drawablePerWindowUnit) && drawablePerWindowUnit > 0;
    // A display believed at 110 dpi with a drawable scale of 2 gives 220.
    return eng::pixelsPerMillimetreAt(dpi * (scaled ? drawablePerWindowUnit : 1.0f));
}

float browserPixelsPerMillimetre(bool touchDevice, double devicePixelRatio) {
    const double ratio =
        std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const float css = touchDevice ? kTouchCssDpi : kDesktopCssDpi;
    return eng::pixelsPerMillimetreAt(static_cast<float>(css * ratio));
}

}  // namespace shared
