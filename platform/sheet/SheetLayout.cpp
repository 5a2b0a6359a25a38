/*
 * Lays out the practice sheet and draws it through a Pen, so the same positions serve every output
 * format. drawSheet sets the heading and avatar card, then divides the rest of the page into equal
 * blocks, one per symbol. Symbol strokes are held in a box of height 1 with y up; Place turns them
 * into page points, for the large model and for the dotted copies alike. Later shapes cover
 * earlier ones, so the order of the pen calls matters.
 */
#include "platform/sheet/SheetLayout.h"

#include <algorithm>
#include <cmath>

namespace sheet_pdf {

namespace {

constexpr double kMargin = 36;
constexpr int kBlocksPerPage = 6;
constexpr Ink kModelInk{0.22, 0.16, 0.36};
constexpr Ink kDotInk{0.42, 0.42, 0.50};
constexpr Ink kLineInk{0.70, 0.74, 0.84};
constexpr Ink kStartInk{0.20, 0.70, 0.32};
constexpr Ink kArrowInk{0.90, 0.30, 0.26};

// Where a point of a symbol (box of height 1, y up) lands: left edge x0, baseline y0, size s.
struct Place {
    double x0, y0, s;
    // y is subtracted because symbols count upwards from the baseline and the page counts
    // downwards.
    Point at(const eng::Vec2& p) const { return {x0 + p.x * s, y0 - p.y * s}; }
};

std::vector<Point> placed(const std::vector<eng::Vec2>& line, const Place& at) {
    std::vector<Point> out;
    for (const eng::Vec2& p : line) out.push_back(at.at(p));
    return out;
}

// Three lines to write on: top, a dashed middle and the baseline, from x0 to x1.
void writingLines(Pen& pen, double x0, double x1, double baseline, double height) {
    pen.line({{x0, baseline}, {x1, baseline}}, 0.8, kLineInk, Pen::Dash::Solid);
    pen.line({{x0, baseline - height}, {x1, baseline - height}}, 0.8, kLineInk, Pen::Dash::Solid);
    pen.line({{x0, baseline - height / 2}, {x1, baseline - height / 2}}, 0.8, kLineInk,
             Pen::Dash::Dashed);
}

// The point `share` of the way along a polyline, and the direction there (page space).
void along(const std::vector<Point>& line, double share, Point& at, Point& dir) {
    double total = 0;
    for (std::size_t k = 1; k < line.size(); ++k)
        total += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
    const double goal = total * share;
    double walked = 0;
    at = line.front();
    // Kept when all the points coincide, so the caller still gets a unit direction.
    dir = {1, 0};
    for (std::size_t k = 1; k < line.size(); ++k) {
        const double step = std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
        // A repeated point has no direction, and dividing by its zero length would spoil the
        // result.
        if (step <= 0) continue;
        dir = {(line[k].x - line[k - 1].x) / step, (line[k].y - line[k - 1].y) / step};
        if (walked + step >= goal) {
            const double t = (goal - walked) / step;
            at = {line[k - 1].x + t * (line[k].x - line[k - 1].x),
                  line[k - 1].y + t * (line[k].y - line[k - 1].y)};
            return;
        }
        walked += step;
        // Leaves the last point reached as the answer should rounding keep the goal just out of
        // reach.
        at = line[k];
    }
}

// Draws all strokes before any arrow or number, so that a later stroke can't cover an earlier
// one's marks. The green dot comes last, on the start of the first stroke.
void model(Pen& pen, const sheet::Symbol& symbol, const Place& at) {
    for (const auto& line : symbol.strokes)
        pen.line(placed(line, at), at.s * 0.09, kModelInk, Pen::Dash::Solid);
    for (std::size_t k = 0; k < symbol.strokes.size(); ++k) {
        const auto& line = symbol.strokes[k];
        if (line.size() < 2) continue;
        // The way of the stroke: an arrow head a third of the way along.
        Point p, d;
        along(placed(line, at), 0.35, p, d);
        const double a = at.s * 0.09;
        // The tip lies one stroke width ahead of the point, the two back corners one width behind
        // it and one to either side. The head is thus twice as wide as the stroke and stands out
        // from it.
        pen.polygon({{p.x + d.x * a, p.y + d.y * a},
                     {p.x - d.x * a - d.y * a, p.y - d.y * a + d.x * a},
                     {p.x - d.x * a + d.y * a, p.y - d.y * a - d.x * a}},
                    kArrowInk);
        // Its number beside its start, below the numbers of strokes that start there too.
        int sharing = 0;
        for (std::size_t j = 0; j < k; ++j) {
            const eng::Vec2 other = symbol.strokes[j].front();
            if (std::hypot(other.x - line.front().x, other.y - line.front().y) < 0.15) ++sharing;
        }
        const Point s = at.at(line.front());
        // A first stroke's number sits 0.05 of the size below its start; a third stroke from the
        // same spot has sharing 2 and sits 0.39 below.
        pen.text({s.x - at.s * 0.22, s.y + at.s * (0.05 + 0.17 * sharing)}, at.s * 0.14, true,
                 kArrowInk, std::to_string(k + 1));
    }
    if (!symbol.strokes.empty() && !symbol.strokes.front().empty())
        pen.disc(at.at(symbol.strokes.front().front()), at.s * 0.065, kStartInk);
}

}  // namespace

void drawSheet(Pen& pen, const sheet::Request& request, double width, double height) {
    pen.text({kMargin, kMargin + 18}, 20, true, kModelInk,
             request.name.empty() ? "Practice sheet" : "Practice sheet for " + request.name);
    pen.text({kMargin, kMargin + 38}, 11, false, kModelInk, request.date);
    const eng::Color3B c = request.avatarColour;
    const Point card{width - kMargin - 56, kMargin - 6};
    pen.roundedBox(card, 56, 56 * 0.18, {c.r / 255.0, c.g / 255.0, c.b / 255.0});
    // An inset of 9% on each side leaves 82% of the card for the picture.
    pen.picture({card.x + 56 * 0.09, card.y + 56 * 0.09}, 56 * 0.82);

    const double top = kMargin + 62, bottom = height - kMargin - 16;
    // On A4 this is (790 - 98) / 6, about 115 points; on Letter (740 - 98) / 6 = 107. The height
    // is shared by six even when fewer symbols are asked for.
    const double blockH = (bottom - top) / kBlocksPerPage;
    // Symbols after the sixth are left out, as there is only one page.
    for (std::size_t b = 0; b < request.symbols.size() && b < kBlocksPerPage; ++b) {
        const sheet::Symbol& symbol = request.symbols[b];
        const double y0 = top + b * blockH;
        pen.text({kMargin, y0 + 10}, 9, true, kModelInk, symbol.text + ": trace, then write");
        const double rowsTop = y0 + 16, rowsH = blockH - 24;
        // The model fills the rows' height on the left.
        const double modelSize = rowsH * 0.8;
        const double modelX = kMargin + 14;
        const double modelBase = rowsTop + rowsH - rowsH * 0.07;
        // A symbol without stroke paths is shown as its character in the font instead.
        const bool drawn = !symbol.strokes.empty();
        if (drawn)
            model(pen, symbol, {modelX, modelBase, modelSize});
        else
            pen.text({modelX, modelBase}, modelSize * 1.1, true, kModelInk, symbol.text);
        // Narrow symbols still take a full model size, so their writing lines start at the same x;
        // only symbols wider than 1 push the lines to the right.
        const double right = modelX + std::max(1.0f, symbol.width) * modelSize + 26;
        const double rowH = rowsH / 2, letter = rowH * 0.78;
        for (int row = 0; row < 2; ++row) {
            const double baseline = rowsTop + rowH * (row + 1) - rowH * 0.1;
            writingLines(pen, right, width - kMargin, baseline, letter);
            // The second row keeps its lines empty for the child's own writing.
            if (row == 1) continue;
            // The minimum width of 0.5 keeps the copies of a thin symbol at least 1.1 letter sizes
            // apart.
            const double pitch = std::max(0.5f, symbol.width) * letter + letter * 0.6;
            // A copy is drawn only if its full width ends before the right margin, so none is cut
            // off.
            for (double x = right + letter * 0.3; x + symbol.width * letter < width - kMargin;
                 x += pitch) {
                // Without strokes the loop below draws nothing, so pale characters stand in as the
                // copies to trace.
                if (!drawn) pen.text({x, baseline}, letter * 1.1, true, kLineInk, symbol.text);
                for (const auto& line : symbol.strokes)
                    pen.line(placed(line, {x, baseline, letter}), std::max(1.6, letter * 0.05),
                             kDotInk, Pen::Dash::Dotted, letter * 0.11);
            }
        }
    }
    pen.text({kMargin, height - kMargin + 4}, 8, false, kDotInk,
             "Trace the dotted letters from the green dot, then write each one on the empty "
             "lines.");
}

}  // namespace sheet_pdf
