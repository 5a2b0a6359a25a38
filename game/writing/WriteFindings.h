#pragma once
// What the parents' report keeps of the judge's findings: per child and symbol, how often each
// kind was found ("Found_<kind>_<suffix>", profiles/ProfileSettings.h) and how many attempts
// earned 0 or 1 star ("Misses_<suffix>"). A key is written only when its kind is found, so a
// child who never writes from memory has none.
//
// The kinds are the judge's findings made a little more specific for a parent: a start in the
// wrong place or a stroke gone the other way is `bottom` when the model starts at the top and
// the child's first stroke began in the bottom third of the writing (one `bottom` for both),
// else `start` and `way`; `size` is `small` or `large`.
#include <string>
#include <vector>

#include "engine/services/Services.h"
#include "game/writing/SymbolModel.h"
#include "game/writing/WriteJudge.h"

namespace writing {

enum class Found { bottom, start, way, order, strokes, mirror, shape, small, large, lines };
constexpr int kFoundKinds = 10;

// "bottom", "start", ... as the keys name them.
const char* foundName(Found kind);

// The kinds in one judged writing, in the judge's order of importance.
std::vector<Found> foundIn(const SymbolModel& model, const Judgement& judgement,
                           const std::vector<ChildStroke>& writing);

// Counts each kind found (and a miss for 0 or 1 star) in the child's store; the caller flushes.
void recordFindings(eng::SettingsStore& child, const SymbolModel& model, const Judgement& judgement,
                    const std::vector<ChildStroke>& writing);

// How often `kind` was found in the symbol's writing; 0 when never (or unreadable).
int foundCount(eng::SettingsStore& child, Found kind, const std::string& suffix);

}  // namespace writing
