/*
 * Turns a judgement into the names of voice files: one praise and, for 1 or 2 stars with a
 * finding, one hint. The model's own form, where it starts and whether it curves, selects between
 * variants of the same line. Nothing is played or stored here, so the result depends on the two
 * arguments alone.
 */
#include "game/writing/WriteFeedback.h"

namespace writing {
namespace {

constexpr int kCurvePoints = 4;  // a polyline with more points is a curve
constexpr float kTopThird = 2.0f / 3;

}  // namespace

bool startsAtTop(const SymbolModel& model) {
    if (model.strokes.empty() || model.strokes.front().empty()) return false;
    // Y grows upwards: in a box from y 0 with height 90, a first point at 60 or higher counts.
    return model.strokes.front().front().y >= model.box.minY() + kTopThird * model.box.size.height;
}

bool hasCurves(const SymbolModel& model) {
    for (const Polyline& s : model.strokes)
        if (static_cast<int>(s.size()) > kCurvePoints) return true;
    return false;
}

SpokenFeedback feedbackFor(const SymbolModel& model, const Judgement& j) {
    SpokenFeedback out;
    // A mirrored writing falls through to the Try line, as the other three praises exclude it. The
    // start praise asks for no stars, so even a 0-star writing can earn it.
    const bool top = startsAtTop(model), curves = hasCurves(model);
    // Praise: the most telling thing the writing got right.
    if (j.stars >= 2 && !j.has(Finding::shape) && !j.has(Finding::mirrored))
        out.praise = curves ? "Write_Praise_Round.mp3" : "Write_Praise_Straight.mp3";
    else if (j.firstStartGood && !j.has(Finding::start) && !j.has(Finding::mirrored))
        out.praise = top ? "Write_Praise_Top.mp3" : "Write_Praise_Start.mp3";
    else if (j.stars >= 1 && !j.has(Finding::direction) && !j.has(Finding::mirrored))
        out.praise = "Write_Praise_Way.mp3";
    else
        out.praise = "Write_Praise_Try.mp3";

    if (j.stars < 1 || j.stars > 2 || j.findings.empty()) return out;
    // judge() sorts findings by importance, so with mirrored and size both found only the mirrored
    // hint is given.
    switch (j.findings.front()) {
        case Finding::mirrored:
            out.hint = "Write_Hint_Mirrored.mp3";
            break;
        case Finding::strokeCount:
            out.hint = "Write_Hint_Strokes.mp3";
            break;
        case Finding::shape:
            out.hint = "Write_Hint_Shape.mp3";
            break;
        case Finding::start:
            out.hint = top ? "Write_Hint_Top.mp3" : "Write_Hint_Start.mp3";
            break;
        case Finding::direction:
            out.hint = curves ? "Write_Hint_Round.mp3" : "Write_Hint_Way.mp3";
            break;
        case Finding::order:
            out.hint = "Write_Hint_Order.mp3";
            break;
        case Finding::lines:
            out.hint = "Write_Hint_Lines.mp3";
            break;
        case Finding::size:
            out.hint = j.tooSmall ? "Write_Hint_Bigger.mp3" : "Write_Hint_Smaller.mp3";
            break;
    }
    return out;
}

}  // namespace writing
