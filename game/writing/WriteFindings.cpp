/*
 * Translates the judge's findings into the kinds the report counts, and adds them to the child's
 * store. recordFindings gets the kinds from foundIn and raises one counter for each, under a key
 * made of the kind's name and the symbol's suffix; foundCount builds the same key to read it back.
 */
#include "game/writing/WriteFindings.h"

#include <algorithm>

#include "game/app/StoredSettings.h"
#include "game/profiles/ProfileSettings.h"
#include "game/writing/WriteFeedback.h"
#include "game/writing/WriteProgress.h"

namespace writing {
namespace {

// Indexed by the value of Found, so the order must match the enum. The names are part of the
// stored keys: changing one leaves its earlier counts unread.
constexpr const char* kNames[kFoundKinds] = {"bottom", "start", "way",   "order", "strokes",
                                             "mirror", "shape", "small", "large", "lines"};

// The first stroke began in the bottom third of the writing's own box.
bool beganLow(const std::vector<ChildStroke>& writing) {
    float low = 0, high = 0;
    bool any = false;
    for (const ChildStroke& stroke : writing) {
        for (const TimedPoint& p : stroke) {
            // The first point seeds both bounds, so the starting zeros never count as part of the
            // writing.
            low = any ? std::min(low, p.at.y) : p.at.y;
            high = any ? std::max(high, p.at.y) : p.at.y;
            any = true;
        }
    }
    // With no points at all, `any` stops the test before front() is reached. A flat writing has no
    // bottom third.
    if (!any || writing.front().empty() || high - low <= 0) return false;
    // With points from y 30 to 120, a start at 60 or lower is low.
    return writing.front().front().at.y <= low + (high - low) / 3;
}

}  // namespace

const char* foundName(Found kind) {
    return kNames[static_cast<int>(kind)];
}

std::vector<Found> foundIn(const SymbolModel& model, const Judgement& j,
                           const std::vector<ChildStroke>& writing) {
    std::vector<Found> out;
    const bool fromBottom = (j.has(Finding::start) || j.has(Finding::direction)) &&
                            startsAtTop(model) && beganLow(writing);
    // Added once ahead of the loop, which then skips start and direction, so one low start is not
    // counted twice.
    if (fromBottom) out.push_back(Found::bottom);
    for (const Finding f : j.findings) {
        switch (f) {
            case Finding::start:
                if (!fromBottom) out.push_back(Found::start);
                break;
            case Finding::direction:
                if (!fromBottom) out.push_back(Found::way);
                break;
            case Finding::order:
                out.push_back(Found::order);
                break;
            case Finding::strokeCount:
                out.push_back(Found::strokes);
                break;
            case Finding::mirrored:
                out.push_back(Found::mirror);
                break;
            case Finding::shape:
                out.push_back(Found::shape);
                break;
            case Finding::size:
                // Size is found only for ratios outside 0.5 to 1.8, and tooSmall means below 1:
                // 0.4 gives small, 2 gives large.
                out.push_back(j.tooSmall ? Found::small : Found::large);
                break;
            case Finding::lines:
                out.push_back(Found::lines);
                break;
        }
    }
    return out;
}

void recordFindings(eng::SettingsStore& child, const SymbolModel& model, const Judgement& j,
                    const std::vector<ChildStroke>& writing) {
    for (const Found kind : foundIn(model, j, writing))
        stored::addOne(child, stored::kFound,
                       profiles::foundSuffix(foundName(kind), model.keySuffix));
    // Counted apart from the kinds, so a low score with no findings is still a miss.
    if (j.stars < kGoodStars) stored::addOne(child, stored::kMisses, model.keySuffix);
}

int foundCount(eng::SettingsStore& child, Found kind, const std::string& suffix) {
    return stored::get(child, stored::kFound, profiles::foundSuffix(foundName(kind), suffix));
}

}  // namespace writing
