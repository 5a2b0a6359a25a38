/*
 * Works out two cues for a child who strayed: a paler paint colour, and a demonstration route that
 * starts one checkpoint back.
 */
#include "game/tracing/WayCues.h"

#include <cmath>

namespace tracing {

eng::Color3B paleOf(eng::Color3B c) {
    auto pale = [](uint8_t v) {
        return static_cast<uint8_t>(std::lround(v + (255 - v) * kPaleness));
    };
    return {pale(c.r), pale(c.g), pale(c.b)};
}

DemoRoute wayOnFrom(const LetterSlot& slot, int due) {
    DemoRoute route = demoRoute(slot, due);
    if (route.empty() || due < 2) return route;
    const StrokeSpan span = strokeOf(slot, due);
    // For due 5 in a stroke from 3, checkpoint 4 (points[3], zero-based) goes in front.
    if (span.first < due) {
        route.first = due - 1;
        route.points.insert(route.points.begin(), slot.points[due - 2]);
    }
    return route;
}

}  // namespace tracing
