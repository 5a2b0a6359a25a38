#pragma once
// What the child hears after a judgement: one praise that names something done right and at
// most one hint, for the most important finding. Never a sound of failure.
#include <string>

#include "game/writing/SymbolModel.h"
#include "game/writing/WriteJudge.h"

namespace writing {

struct SpokenFeedback {
    std::string praise;  // a voice file, always given
    std::string hint;    // a voice file, or empty for none
};

// Every voice line the feedback may speak (for the asset checks).
const char* const kFeedbackVoices[] = {
    "Write_Praise_Top.mp3",      "Write_Praise_Start.mp3", "Write_Praise_Round.mp3",
    "Write_Praise_Straight.mp3", "Write_Praise_Way.mp3",   "Write_Praise_Try.mp3",
    "Write_Hint_Mirrored.mp3",   "Write_Hint_Strokes.mp3", "Write_Hint_Shape.mp3",
    "Write_Hint_Top.mp3",        "Write_Hint_Start.mp3",   "Write_Hint_Round.mp3",
    "Write_Hint_Way.mp3",        "Write_Hint_Order.mp3",   "Write_Hint_Lines.mp3",
    "Write_Hint_Bigger.mp3",     "Write_Hint_Smaller.mp3", "Write_Trace_Again.mp3",
};
// Said before a 0-star writing goes back to the tracing board.
constexpr const char* kTraceAgainVoice = "Write_Trace_Again.mp3";

// True when the model's first stroke begins in the top third of its box.
bool startsAtTop(const SymbolModel& model);
// True when some model stroke is a curve (more than a few points).
bool hasCurves(const SymbolModel& model);

// Hints only for 1 or 2 stars: 3 stars needs none, 0 stars goes back to tracing.
SpokenFeedback feedbackFor(const SymbolModel& model, const Judgement& judgement);

}  // namespace writing
