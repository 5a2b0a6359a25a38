#pragma once
// The per-letter tables of the tracing mode: where each letter's checkpoints lie on the board,
// how they start, which checkpoints reveal hidden ones, and how the stroke hint picks the
// checkpoint to pulse. Letter n runs from 1 (A) to 26 (Z).
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "game/letters/LetterCatalogue.h"

namespace tracing {

constexpr int kLetterCount = letters::kLetterCount;
constexpr int kMaxPlaced = 16;
constexpr int kCheckpointCount = 18;
constexpr int kMaxStrokes = 5;

// Reaching checkpoint `reached` makes checkpoint `shown` visible.
struct Reveal {
    int reached = 0;  // 0: no entry
    int shown = 0;
};

enum class HintKind {
    None,        // no hint
    Visibility,  // the first visible checkpoint of 1..scanLast picks a range
    Opacity,     // the first checkpoint not yet reached, compared with the stroke start
};

// Visibility rule: checkpoints first..last of the scan range pulse `pulse` (0 = none).
struct HintRange {
    int first = 0, last = 0, pulse = 0;
};

struct StrokeHint {
    HintKind kind = HintKind::None;
    int scanLast = 0;                 // visibility: the scan range is 1..scanLast
    std::array<HintRange, 4> ranges;  // visibility: unused entries have first == 0
    int nonePulse = 0;                // visibility: pulse when none is visible (0 = none)
    int strokeStart = 0;              // opacity: S
};

struct LetterSlot {
    char letter = 0;
    int placedCount = 0;          // checkpoints 1..placedCount go onto the letter
    int chainLength = 0;          // checkpoints 1..chainLength must be reached (J: one more)
    int resetLimit = 0;           // checkpoints 2..resetLimit start waiting (150)
    std::array<int, 2> hidden{};  // checkpoints hidden at the start (0: none)
    std::array<eng::Vec2, kMaxPlaced> points{};  // board space, checkpoint 1 first
    std::array<Reveal, 2> reveals{};
    bool stopActionsOnReach = false;  // X: a reached checkpoint stops its animations first
    StrokeHint hint;
    // First checkpoint of each stroke the child draws, ascending (0: unused). A stroke runs
    // to the checkpoint before the next start, or to the last placed one.
    std::array<int, kMaxStrokes> strokeStarts{};
};

// The stroke that checkpoint k belongs to: its first and last checkpoints. {0, 0} when k is
// not a placed checkpoint of the slot.
struct StrokeSpan {
    int first = 0, last = 0;
};
StrokeSpan strokeOf(const LetterSlot& slot, int k);

// The slot of letter n, or null when n is not 1..26.
const LetterSlot* letterSlot(int n);

// Park position of checkpoint k (1..18): design point (5000, parkY(k)) under the letter rule.
float parkY(int k);

// "<stem><n>.png", n in decimal without leading zeros ("Doted_", 1 gives "Doted_1.png").
std::string letterPicture(const char* stem, int n);

}  // namespace tracing
