#include "game/writing/WriteJudge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace writing {
namespace {

using eng::Vec2;

constexpr int kStrokePoints = 24;           // points per stroke when strokes are compared
constexpr float kCloudSpacing = 1.0f / 48;  // model sizes between points of a drawing
constexpr int kMostCloudPoints = 240;
constexpr float kUnmatchedCost = 0.35f;  // a child stroke left without a model stroke
constexpr float kStartFar = 0.25f;       // a start this far from the model's is `start`
constexpr float kSymmetric = 0.035f;     // a model this close to its mirror image is symmetric
constexpr float kMirrorBetter = 0.8f;    // the mirror must fit this much better
constexpr float kClosedStroke = 0.15f;   // a stroke whose ends are this close is closed
constexpr float kShortStroke = 0.12f;    // too short for a direction of its own
constexpr float kSmallest = 0.5f, kLargest = 1.8f;  // size ratios outside these are `size`
constexpr float kUnreadable = 0.06f;                // smaller than this is a dot, not a symbol
constexpr float kOffLines = 0.35f;       // of the line gap, between writing and model bottom
constexpr int kMostModelStrokes = 10;    // the stroke matching's exact search limit
constexpr float kSmoothSpacing = 0.02f;  // a child stroke is resampled this far apart ...
constexpr int kSmoothReach = 3;          // ... and averaged over this many points either side
constexpr float kFarPoint = 0.12f;       // a point this far from the other drawing is off it
constexpr float kDotReach = 0.25f;       // a short stroke this near a model's dot draws it
constexpr float kMostOff = 0.5f;         // a stroke with more of its points off is missing / stray
constexpr float kCloseOver = 0.06f;      // how close writing goes over a stroke it joins in
constexpr float kMostOffUndrawn = 0.3f;  // an undrawn stroke with more points off is missing
constexpr float kMirrorMargin = 0.008f;
// Stroke by stroke, the mirror image must fit at least this much better (a share, and a margin
// in model sizes) to name a mirrored writing whose shape alone does not tell.
constexpr float kMirrorStrokesBetter = 0.5f;
constexpr float kMirrorStrokesMargin = 0.05f;
// A model this close to its mirror image is the same drawing (A, O, T, V): written either way.
constexpr float kMirrorImageSame = 0.0075f;
constexpr int kCuspReach = 5;      // points either side of a turn (0.1 sizes)
constexpr float kCuspCos = -0.1f;  // cos of the sharpest turn that is no cusp (96 deg)
constexpr float kShortestPiece =
    0.15f;  // model sizes  // the mirror must fit at least this much better

float distance(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float lengthOf(const Polyline& line) {
    float total = 0;
    for (std::size_t i = 1; i < line.size(); ++i) total += distance(line[i - 1], line[i]);
    return total;
}

// `count` points evenly along the line (all at its one point for a dot).
Polyline resampled(const Polyline& line, int count) {
    Polyline out;
    if (line.empty() || count <= 0) return out;
    const float total = lengthOf(line);
    if (total <= 0 || count == 1) return Polyline(static_cast<std::size_t>(count), line.front());
    const float step = total / static_cast<float>(count - 1);
    out.push_back(line.front());
    float along = 0, next = step;
    for (std::size_t i = 1; i < line.size() && static_cast<int>(out.size()) < count - 1; ++i) {
        const float segment = distance(line[i - 1], line[i]);
        while (segment > 0 && next <= along + segment && static_cast<int>(out.size()) < count - 1) {
            const float f = (next - along) / segment;
            out.push_back(line[i - 1] + (line[i] - line[i - 1]) * f);
            next += step;
        }
        along += segment;
    }
    while (static_cast<int>(out.size()) < count) out.push_back(line.back());
    return out;
}

// A finger's stroke without its shake: resampled evenly, then each point the mean of its
// neighbours (fewer at the ends, so that the ends stay where they were).
Polyline smoothed(const Polyline& line) {
    const int count = std::max(2, static_cast<int>(std::ceil(lengthOf(line) / kSmoothSpacing)) + 1);
    const Polyline even = resampled(line, count);
    Polyline out(even.size());
    for (int i = 0; i < count; ++i) {
        const int reach = std::min({kSmoothReach, i, count - 1 - i});
        Vec2 sum;
        for (int k = i - reach; k <= i + reach; ++k) sum = sum + even[k];
        out[i] = sum * (1.0f / static_cast<float>(2 * reach + 1));
    }
    return out;
}

// The stroke cut where it turns back sharply (a child's two strokes written in one go, as
// A's legs up and down): the points of `line` (evenly spaced, as smoothed() gives them) where
// the way in and the way out, each over kCuspReach points, differ by more than kCuspTurn, the
// sharpest of each run; pieces shorter than kShortestPiece stay joined.
std::vector<Polyline> cutAtCusps(const Polyline& line) {
    const int n = static_cast<int>(line.size());
    std::vector<int> cuts;
    int best = -1;
    float bestCos = 1;
    for (int i = kCuspReach; i + kCuspReach < n; ++i) {
        const Vec2 in = line[i] - line[i - kCuspReach], out = line[i + kCuspReach] - line[i];
        const float lin = std::sqrt(in.x * in.x + in.y * in.y);
        const float lout = std::sqrt(out.x * out.x + out.y * out.y);
        const float cosTurn =
            lin > 0 && lout > 0 ? (in.x * out.x + in.y * out.y) / (lin * lout) : 1;
        if (cosTurn < kCuspCos) {
            if (cosTurn < bestCos) {
                bestCos = cosTurn;
                best = i;
            }
        } else if (best >= 0) {
            cuts.push_back(best);
            best = -1;
            bestCos = 1;
        }
    }
    if (best >= 0) cuts.push_back(best);
    std::vector<Polyline> pieces;
    int from = 0;
    for (int cut : cuts) {
        Polyline piece(line.begin() + from, line.begin() + cut + 1);
        if (lengthOf(piece) < kShortestPiece) continue;
        const Polyline rest(line.begin() + cut, line.end());
        if (lengthOf(rest) < kShortestPiece) break;
        pieces.push_back(std::move(piece));
        from = cut;
    }
    pieces.emplace_back(line.begin() + from, line.end());
    return pieces;
}

// The share of `from` farther than `far` from every point of `to`.
float shareOff(const std::vector<Vec2>& from, const std::vector<Vec2>& to, float far) {
    if (from.empty() || to.empty()) return 1;
    int off = 0;
    for (const Vec2 p : from) {
        bool near = false;
        for (const Vec2 q : to)
            if ((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) <= far * far) {
                near = true;
                break;
            }
        if (!near) ++off;
    }
    return static_cast<float>(off) / static_cast<float>(from.size());
}

// Every stroke resampled at about `spacing` apart, as one cloud of points.
std::vector<Vec2> cloudOf(const std::vector<Polyline>& strokes, float spacing) {
    float total = 0;
    for (const Polyline& s : strokes) total += lengthOf(s);
    if (total / spacing > kMostCloudPoints) spacing = total / kMostCloudPoints;
    std::vector<Vec2> cloud;
    for (const Polyline& s : strokes) {
        const int count = std::max(1, static_cast<int>(std::ceil(lengthOf(s) / spacing)) + 1);
        const Polyline points = resampled(s, count);
        cloud.insert(cloud.end(), points.begin(), points.end());
    }
    return cloud;
}

// Mean distance from each point of `from` to the nearest point of `to`.
float meanNearest(const std::vector<Vec2>& from, const std::vector<Vec2>& to) {
    if (from.empty() || to.empty()) return std::numeric_limits<float>::infinity();
    double sum = 0;
    for (const Vec2 p : from) {
        float best = std::numeric_limits<float>::infinity();
        for (const Vec2 q : to) {
            const float dx = p.x - q.x, dy = p.y - q.y;
            best = std::min(best, dx * dx + dy * dy);
        }
        sum += std::sqrt(best);
    }
    return static_cast<float>(sum / static_cast<double>(from.size()));
}

float shapeDistance(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    return std::max(meanNearest(a, b), meanNearest(b, a));
}

// Twice the signed area: positive when the line turns anticlockwise.
float turning(const Polyline& line) {
    float area = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vec2 p = line[i], q = line[(i + 1) % line.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area;
}

// The slant and stretch of a hand: x' = sx x + k y + tx, y' = sy y + ty, fitted by least squares
// to pairs of nearest points (either way) and kept within what a child's hand does.
struct HandFit {
    float sx = 1, k = 0, tx = 0, sy = 1, ty = 0;
    Vec2 apply(Vec2 p) const { return {sx * p.x + k * p.y + tx, sy * p.y + ty}; }
};

constexpr float kMostLean = 0.27f;  // tan 15 degrees
constexpr float kLeastStretch = 0.8f, kMostStretch = 1.25f;
constexpr int kFitRounds = 2;

Vec2 nearestIn(Vec2 p, const std::vector<Vec2>& to) {
    Vec2 best = to.front();
    float bestD = std::numeric_limits<float>::infinity();
    for (const Vec2 q : to) {
        const float dx = p.x - q.x, dy = p.y - q.y, d = dx * dx + dy * dy;
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

// Solves the 3 x 3 system m v = r by Cramer's rule; false when it has no single answer.
bool solve3(const double m[3][3], const double r[3], double v[3]) {
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    if (std::fabs(d) < 1e-12) return false;
    for (int c = 0; c < 3; ++c) {
        double t[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) t[i][j] = j == c ? r[i] : m[i][j];
        v[c] = det(t) / d;
    }
    return true;
}

HandFit fitHand(const std::vector<Vec2>& from, const std::vector<Vec2>& to) {
    HandFit fit;
    if (from.size() < 3 || to.size() < 3) return fit;
    std::vector<std::pair<Vec2, Vec2>> pairs;
    for (const Vec2 p : from) pairs.emplace_back(p, nearestIn(p, to));
    for (const Vec2 q : to) pairs.emplace_back(nearestIn(q, from), q);
    double mx[3][3] = {}, rx[3] = {};
    double syy = 0, sy = 0, n = 0, sYy = 0, sY = 0;
    for (const auto& [p, q] : pairs) {
        const double row[3] = {p.x, p.y, 1};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) mx[i][j] += row[i] * row[j];
            rx[i] += row[i] * q.x;
        }
        syy += p.y * p.y;
        sy += p.y;
        n += 1;
        sYy += q.y * p.y;
        sY += q.y;
    }
    double v[3];
    if (solve3(mx, rx, v)) {
        fit.sx = static_cast<float>(v[0]);
        fit.k = static_cast<float>(v[1]);
        fit.tx = static_cast<float>(v[2]);
    }
    const double d = syy * n - sy * sy;
    if (std::fabs(d) > 1e-12) {
        fit.sy = static_cast<float>((sYy * n - sY * sy) / d);
        fit.ty = static_cast<float>((syy * sY - sy * sYy) / d);
    }
    // Outside a hand's range the writing is left as it was: a fit that far is no slant.
    if (!(std::fabs(fit.k) <= kMostLean) || !(fit.sx >= kLeastStretch && fit.sx <= kMostStretch) ||
        !(fit.sy >= kLeastStretch && fit.sy <= kMostStretch))
        return HandFit{};
    return fit;
}

std::vector<Polyline> mirrored(const std::vector<Polyline>& strokes, float centreX) {
    std::vector<Polyline> out = strokes;
    for (Polyline& s : out)
        for (Vec2& p : s) p.x = 2 * centreX - p.x;
    return out;
}

struct StrokeMatch {
    float cost = 0;
    bool reversed = false;
};

// How well child stroke `c` draws model stroke `m` (both in model sizes, resampled).
StrokeMatch compareStroke(const Polyline& c, const Polyline& m, bool closed) {
    float forward = 0, backward = 0;
    for (int k = 0; k < kStrokePoints; ++k) {
        forward += distance(c[k], m[k]);
        backward += distance(c[kStrokePoints - 1 - k], m[k]);
    }
    forward /= kStrokePoints;
    backward /= kStrokePoints;
    // Point by point says which way round; the stroke's shape alone evens out a hand that
    // hurries along one part and dawdles on another.
    const std::vector<Vec2> cp(c.begin(), c.end()), mp(m.begin(), m.end());
    const float shape = shapeDistance(cp, mp);
    if (!closed) return {(std::min(forward, backward) + shape) / 2, backward < forward};
    // A closed stroke may begin anywhere on it: point by point from the best place on it,
    // either way round, and turned by its sense.
    float around = std::numeric_limits<float>::infinity();
    for (int shift = 0; shift < kStrokePoints; ++shift) {
        float ahead = 0, back = 0;
        for (int k = 0; k < kStrokePoints; ++k) {
            ahead += distance(c[(k + shift) % kStrokePoints], m[k]);
            back += distance(c[(kStrokePoints - 1 - k + shift) % kStrokePoints], m[k]);
        }
        around = std::min({around, ahead / kStrokePoints, back / kStrokePoints});
    }
    return {(around + shape) / 2, (turning(c) > 0) != (turning(m) > 0)};
}

// For each child stroke, the model stroke it draws or -1: the least total cost, where a child
// stroke without a model stroke costs kUnmatchedCost. Exact over the subsets of model strokes.
std::vector<int> matchStrokes(const std::vector<std::vector<StrokeMatch>>& cost, int models) {
    const int children = static_cast<int>(cost.size());
    std::vector<int> assigned(static_cast<std::size_t>(children), -1);
    if (models > kMostModelStrokes) {
        // Greedy for an unusually rich model: each child stroke takes its best free stroke.
        std::vector<bool> used(static_cast<std::size_t>(models), false);
        for (int i = 0; i < children; ++i) {
            int best = -1;
            for (int j = 0; j < models; ++j)
                if (!used[j] && cost[i][j].cost < kUnmatchedCost &&
                    (best < 0 || cost[i][j].cost < cost[i][best].cost))
                    best = j;
            if (best >= 0) used[best] = true;
            assigned[i] = best;
        }
        return assigned;
    }
    const int masks = 1 << models;
    const float inf = std::numeric_limits<float>::infinity();
    // best[i][mask]: least cost of child strokes i.. with the model strokes in mask taken.
    std::vector<std::vector<float>> best(static_cast<std::size_t>(children) + 1,
                                         std::vector<float>(masks, inf));
    std::vector<std::vector<int>> choice(static_cast<std::size_t>(children),
                                         std::vector<int>(masks, -1));
    for (int mask = 0; mask < masks; ++mask) best[children][mask] = 0;
    for (int i = children - 1; i >= 0; --i)
        for (int mask = 0; mask < masks; ++mask) {
            float here = kUnmatchedCost + best[i + 1][mask];
            int pick = -1;
            for (int j = 0; j < models; ++j) {
                if (mask & (1 << j)) continue;
                const float c = cost[i][j].cost + best[i + 1][mask | (1 << j)];
                if (c < here) {
                    here = c;
                    pick = j;
                }
            }
            best[i][mask] = here;
            choice[i][mask] = pick;
        }
    int mask = 0;
    for (int i = 0; i < children; ++i) {
        assigned[i] = choice[i][mask];
        if (assigned[i] >= 0) mask |= 1 << assigned[i];
    }
    return assigned;
}

void add(std::vector<Finding>& findings, Finding f) {
    if (std::find(findings.begin(), findings.end(), f) == findings.end()) findings.push_back(f);
}

int importance(Finding f) {
    switch (f) {
        case Finding::mirrored:
            return 0;
        case Finding::strokeCount:
            return 1;
        case Finding::shape:
            return 2;
        case Finding::start:
            return 3;
        case Finding::direction:
            return 4;
        case Finding::order:
            return 5;
        case Finding::lines:
            return 6;
        case Finding::size:
            return 7;
    }
    return 8;
}

// The child's strokes without unusable points, in the order they were begun.
std::vector<Polyline> usableStrokes(const std::vector<ChildStroke>& writing) {
    std::vector<std::pair<float, Polyline>> timed;
    for (const ChildStroke& stroke : writing) {
        Polyline line;
        float began = std::numeric_limits<float>::infinity();
        for (const TimedPoint& p : stroke) {
            if (!std::isfinite(p.at.x) || !std::isfinite(p.at.y)) continue;
            line.push_back(p.at);
            if (std::isfinite(p.seconds)) began = std::min(began, p.seconds);
        }
        if (!line.empty()) timed.emplace_back(began, std::move(line));
    }
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Polyline> out;
    for (auto& [began, line] : timed) out.push_back(std::move(line));
    return out;
}

float largerSide(const eng::Rect& box) {
    return std::max(box.size.width, box.size.height);
}

Vec2 centreOf(const eng::Rect& box) {
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

}  // namespace

const char* findingName(Finding finding) {
    switch (finding) {
        case Finding::start:
            return "start";
        case Finding::direction:
            return "direction";
        case Finding::order:
            return "order";
        case Finding::strokeCount:
            return "strokeCount";
        case Finding::mirrored:
            return "mirrored";
        case Finding::shape:
            return "shape";
        case Finding::size:
            return "size";
        case Finding::lines:
            return "lines";
    }
    return "";
}

bool Judgement::has(Finding f) const {
    return std::find(findings.begin(), findings.end(), f) != findings.end();
}

Judgement judge(const SymbolModel& model, const std::vector<ChildStroke>& writing,
                bool strictOrder) {
    Judgement result;
    const std::vector<Polyline> child = usableStrokes(writing);
    const float modelSide = largerSide(model.box);
    if (model.strokes.empty() || modelSide <= 0) return result;
    if (child.empty()) {
        result.findings = {Finding::strokeCount};
        return result;
    }

    // 1. Into model sizes, centred on the model box's centre.
    const eng::Rect childBox = boxAround(child);
    const float childSide = largerSide(childBox);
    result.sizeRatio = childSide / modelSide;
    result.tooSmall = result.sizeRatio < 1;
    std::vector<Finding> findings;
    if (result.sizeRatio < kSmallest || result.sizeRatio > kLargest) add(findings, Finding::size);
    if (model.schoolLines && model.topLine > model.baseline &&
        std::fabs(childBox.minY() - model.box.minY()) >
            kOffLines * (model.topLine - model.baseline))
        add(findings, Finding::lines);
    if (result.sizeRatio < kUnreadable) {
        add(findings, Finding::shape);
        // A lone dot where the model has more (i or j without its stem) is a missing stroke.
        if (child.size() < model.strokes.size()) add(findings, Finding::strokeCount);
        std::sort(findings.begin(), findings.end(),
                  [](Finding a, Finding b) { return importance(a) < importance(b); });
        result.findings = findings;
        result.shapeDistance = result.mirroredDistance = std::numeric_limits<float>::infinity();
        return result;
    }
    const Vec2 modelCentre = centreOf(model.box), childCentre = centreOf(childBox);
    auto toSizes = [&](const std::vector<Polyline>& strokes, Vec2 centre, float side) {
        std::vector<Polyline> out = strokes;
        for (Polyline& s : out)
            for (Vec2& p : s) p = (p - centre) * (1.0f / side);
        return out;
    };
    std::vector<Polyline> written = toSizes(child, childCentre, childSide);
    for (Polyline& stroke : written) stroke = smoothed(stroke);
    const std::vector<Polyline> upright = toSizes(model.strokes, modelCentre, modelSide);
    const std::vector<Polyline> mirror = mirrored(upright, 0);

    // 2. Shape, and the mirror image, each after the hand's slant and stretch are taken out.
    const std::vector<Vec2> uprightCloud = cloudOf(upright, kCloudSpacing);
    const std::vector<Vec2> mirrorCloud = cloudOf(mirror, kCloudSpacing);
    auto fitted = [&](const std::vector<Vec2>& toCloud) {
        std::vector<Polyline> out = written;
        for (int round = 0; round < kFitRounds; ++round) {
            const HandFit fit = fitHand(cloudOf(out, kCloudSpacing), toCloud);
            for (Polyline& s : out)
                for (Vec2& p : s) p = fit.apply(p);
        }
        return out;
    };
    const std::vector<Polyline> writtenUpright = fitted(uprightCloud);
    const std::vector<Polyline> writtenMirror = fitted(mirrorCloud);
    const std::vector<Vec2> writtenCloud = cloudOf(writtenUpright, kCloudSpacing);
    result.shapeDistance = shapeDistance(writtenCloud, uprightCloud);
    result.mirroredDistance = shapeDistance(cloudOf(writtenMirror, kCloudSpacing), mirrorCloud);
    const float mirrorGap = shapeDistance(uprightCloud, mirrorCloud);
    const bool symmetric = mirrorGap < kSymmetric;
    bool isMirrored =
        !symmetric && result.mirroredDistance < kTwoStars &&
        result.mirroredDistance < kMirrorBetter * result.shapeDistance + kMirrorMargin &&
        result.mirroredDistance + kMirrorMargin < result.shapeDistance;
    // Small letters whose mirror image covers nearly the same ground (a, e, g, n, u: a round
    // part and a stem on the other side) are told apart stroke by stroke: each written stroke
    // against its nearest stroke of the model and of the mirror image, direction either way.
    // A drawing of closed strokes alone (0, 8, O) may go round either way, so its strokes say
    // nothing of a mirror image.
    const bool allClosed = std::all_of(upright.begin(), upright.end(), [](const Polyline& t) {
        const float len = lengthOf(t);
        return len > 0 && distance(t.front(), t.back()) < kClosedStroke * len;
    });
    if (!isMirrored && !allClosed && mirrorGap >= kMirrorImageSame &&
        result.mirroredDistance < kTwoStars && result.mirroredDistance < result.shapeDistance) {
        auto nearestStrokes = [](const std::vector<Polyline>& strokes,
                                 const std::vector<Polyline>& to) {
            std::vector<Polyline> toPoints;
            std::vector<bool> toClosed;
            for (const Polyline& t : to) {
                toPoints.push_back(resampled(t, kStrokePoints));
                const float len = lengthOf(t);
                toClosed.push_back(len > 0 && distance(t.front(), t.back()) < kClosedStroke * len);
            }
            float total = 0;
            for (const Polyline& stroke : strokes) {
                const Polyline points = resampled(stroke, kStrokePoints);
                float best = std::numeric_limits<float>::infinity();
                for (std::size_t j = 0; j < toPoints.size(); ++j)
                    best = std::min(best, compareStroke(points, toPoints[j], toClosed[j]).cost);
                total += best;
            }
            return strokes.empty() ? 0.0f : total / static_cast<float>(strokes.size());
        };
        const float uprightStrokes = nearestStrokes(writtenUpright, upright);
        const float mirrorStrokes = nearestStrokes(writtenMirror, mirror);
        isMirrored = mirrorStrokes < kMirrorStrokesBetter * uprightStrokes &&
                     mirrorStrokes + kMirrorStrokesMargin < uprightStrokes;
    }
    if (isMirrored) add(findings, Finding::mirrored);
    if (!isMirrored && result.shapeDistance > kThreeStars) add(findings, Finding::shape);

    // 3. Strokes, against the drawing the writing is closer to.
    const std::vector<Polyline>& target = isMirrored ? mirror : upright;
    written = isMirrored ? writtenMirror : writtenUpright;
    const int models = static_cast<int>(target.size());
    const int childStrokes = static_cast<int>(written.size());
    // Fewer strokes than the model: strokes written in one go are matched piece by piece.
    if (childStrokes < models) {
        std::vector<Polyline> pieces;
        for (const Polyline& stroke : written)
            for (Polyline& piece : cutAtCusps(stroke)) pieces.push_back(std::move(piece));
        if (static_cast<int>(pieces.size()) <= models) written = std::move(pieces);
    }
    std::vector<Polyline> targetPoints, writtenPoints;
    std::vector<bool> closed, shortStroke;
    for (const Polyline& s : target) {
        targetPoints.push_back(resampled(s, kStrokePoints));
        const float len = lengthOf(s);
        closed.push_back(len > 0 && distance(s.front(), s.back()) < kClosedStroke * len);
        shortStroke.push_back(len < kShortStroke);
    }
    for (const Polyline& s : written) writtenPoints.push_back(resampled(s, kStrokePoints));
    std::vector<std::vector<StrokeMatch>> cost(written.size(),
                                               std::vector<StrokeMatch>(target.size()));
    for (std::size_t i = 0; i < written.size(); ++i)
        for (int j = 0; j < models; ++j)
            cost[i][j] = compareStroke(writtenPoints[i], targetPoints[j], closed[j]);
    const std::vector<int> match = matchStrokes(cost, models);

    bool startFar = false, wrongWay = false, outOfOrder = false;
    int lastModel = -1;
    std::vector<bool> drawn(static_cast<std::size_t>(models), false);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const int j = match[i];
        if (j < 0) continue;
        drawn[j] = true;
        if (j < lastModel) outOfOrder = true;
        lastModel = std::max(lastModel, j);
        if (shortStroke[j] || lengthOf(written[i]) < kShortStroke) continue;
        const bool reversed = cost[i][j].reversed;
        if (reversed) wrongWay = true;
        const float startGap = distance(written[i].front(), target[j].front());
        if (!reversed && startGap > kStartFar) startFar = true;
        if (j == 0) result.firstStartGood = startGap <= kStartFar;
    }
    if (startFar) add(findings, Finding::start);
    if (wrongWay) add(findings, Finding::direction);
    if (outOfOrder) add(findings, Finding::order);

    // A model stroke the writing leaves out, a child stroke far from the model.
    int missing = 0, stray = 0;
    // A model stroke no child stroke draws is missing unless the writing goes closely over it
    // (two strokes written in one).
    // A dot (the dot of i and j) is placed loosely: a short written stroke near it draws it.
    auto middleOf = [](const Polyline& p) {
        Vec2 sum{0, 0};
        for (const Vec2 q : p) sum = sum + q;
        return p.empty() ? sum : sum * (1.0f / static_cast<float>(p.size()));
    };
    auto dotDrawnBy = [&](const Polyline& dot, const Polyline& stroke) {
        return lengthOf(stroke) < kShortStroke &&
               distance(middleOf(dot), middleOf(stroke)) < kDotReach;
    };
    const std::vector<Vec2> writtenNow = cloudOf(written, kCloudSpacing);
    for (int j = 0; j < models; ++j) {
        if (shortStroke[j] && std::any_of(written.begin(), written.end(), [&](const Polyline& w) {
                return dotDrawnBy(target[j], w);
            }))
            continue;
        const std::vector<Vec2> part = cloudOf({target[j]}, kCloudSpacing);
        if (shareOff(part, writtenNow, kFarPoint) > kMostOff ||
            (!drawn[j] && shareOff(part, writtenNow, kCloseOver) > kMostOffUndrawn))
            ++missing;
    }
    const std::vector<Vec2>& targetCloud = isMirrored ? mirrorCloud : uprightCloud;
    for (const Polyline& s : written) {
        if (std::any_of(target.begin(), target.end(), [&](const Polyline& t) {
                return lengthOf(t) < kShortStroke && dotDrawnBy(t, s);
            }))
            continue;
        if (shareOff(cloudOf({s}, kCloudSpacing), targetCloud, kFarPoint) > kMostOff) ++stray;
    }
    // The strokes' fit: each model stroke's matched cost (kUnmatchedCost when no child stroke
    // draws it), weighted by its share of the model's length.
    float modelInk = 0, strokeFit = 0;
    for (const Polyline& s : target) modelInk += lengthOf(s);
    std::vector<float> matchedCost(static_cast<std::size_t>(models), kUnmatchedCost);
    for (std::size_t i = 0; i < written.size(); ++i)
        if (match[i] >= 0) matchedCost[match[i]] = cost[i][match[i]].cost;
    for (int j = 0; j < models; ++j)
        strokeFit +=
            matchedCost[j] * (modelInk > 0 ? lengthOf(target[j]) / modelInk : 1.0f / models);
    result.strokeDistance = strokeFit;
    const bool countDiffers = childStrokes != models;
    if (countDiffers || missing > 0) add(findings, Finding::strokeCount);

    // 4. Stars.
    const float fit =
        std::max(isMirrored ? result.mirroredDistance : result.shapeDistance, strokeFit);
    if (!isMirrored && fit > kThreeStars) add(findings, Finding::shape);
    int stars = fit <= kThreeStars ? 3 : fit <= kTwoStars ? 2 : fit <= kOneStar ? 1 : 0;
    if (startFar) --stars;
    if (missing > 0) --stars;
    if (stray > 0) --stars;
    if (strictOrder) {
        if (wrongWay) --stars;
        if (outOfOrder) --stars;
        if (countDiffers) --stars;
    }
    if (isMirrored) stars = std::min(stars, 1);
    result.stars = std::clamp(stars, 0, 3);

    std::stable_sort(findings.begin(), findings.end(),
                     [](Finding a, Finding b) { return importance(a) < importance(b); });
    result.findings = std::move(findings);
    return result;
}

}  // namespace writing
