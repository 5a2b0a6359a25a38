/*
 * Turns a child's chosen symbols into a description of a practice sheet and passes it to the
 * installed writer. requestFor collects scaled strokes, avatar, date and name; print calls the
 * writer, then either logs a warning or records the sheet. The writer is shared by the whole
 * program and starts out empty, so setWriter must run before print can succeed.
 */
#include "game/parents/PracticeSheet.h"

#include <algorithm>
#include <cstdio>

#include "engine/runtime/Director.h"
#include "game/profiles/Avatar.h"
#include "game/tracing/SymbolData.h"

namespace sheet {

namespace {

Writer& writer() {
    static Writer w;
    return w;
}

// A symbol's strokes scaled into a box of height 1, its left edge at x 0.
Symbol symbolOf(const report::SymbolFigure& figure) {
    Symbol symbol;
    symbol.text = figure.text;
    const auto& set = report::symbolSets().at(static_cast<std::size_t>(figure.set));
    const tracing::LetterPaths* paths = tracing::symbolPaths(set.set, figure.symbol);
    // A symbol without paths keeps its text and has no strokes; it still takes its place in the
    // request.
    if (!paths) return symbol;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int s = 0; s < paths->strokeCount; ++s)
        for (int k = 0; k < paths->strokes[s].count; ++k) {
            const eng::Vec2 p = paths->strokes[s].points[k];
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    // Symbols written on school lines keep their place between the lines (an a is half a b's
    // height, a g reaches below the baseline), so every one is sized by the lines' height.
    if (set.set != letters::SymbolSet::Capitals) {
        minY = tracing::kSchoolLines.descent;
        maxY = tracing::kSchoolLines.top;
    }
    const float height = maxY - minY;
    // Avoids dividing by zero when all the points lie at one height.
    if (height <= 0) return symbol;
    for (int s = 0; s < paths->strokeCount; ++s) {
        std::vector<eng::Vec2> line;
        for (int k = 0; k < paths->strokes[s].count; ++k) {
            const eng::Vec2 p = paths->strokes[s].points[k];
            line.push_back({(p.x - minX) / height, (p.y - minY) / height});
        }
        symbol.strokes.push_back(std::move(line));
    }
    // Keeps an upright single line, whose width would be 0, from having no width at all.
    symbol.width = std::max(0.1f, (maxX - minX) / height);
    return symbol;
}

}  // namespace

void setWriter(Writer w) {
    writer() = std::move(w);
}

std::string dateText(int day) {
    // Civil date from a day count (proleptic Gregorian).
    const int z = day + 719468;
    // Division truncates towards zero, so negative days are shifted first to round down: z = -1
    // gives era -1, not 0.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, so mp 0 to 9 are March to December, while 10 and 11 are January and
    // February of the next year; hence y + (m <= 2) below. Day 0 gives y 1969, doy 306, mp 10, and
    // so 1970-01-01.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y + (m <= 2), m, d);
    return buf;
}

Request requestFor(const std::vector<report::SymbolFigure>& symbols, const profiles::Child& child,
                   int day) {
    Request r;
    for (const report::SymbolFigure& figure : symbols) r.symbols.push_back(symbolOf(figure));
    r.avatarPicture = profiles::avatarPicture(child.avatar);
    r.avatarColour = profiles::avatarColour(child.colour);
    r.date = dateText(day);
    r.name = child.name;
    return r;
}

// A missing writer and a failed one end the same way: a warning, and a result with ok false and
// the reason in error.
Result print(const Request& request) {
    Result result;
    if (!writer()) {
        result.error = "printing is not available here";
    } else {
        result = writer()(request);
    }
    if (!result.ok) {
        eng::director().diagnostics().warn("practice sheet not written: " + result.error);
        return result;
    }
    // Only successful sheets get here; the record takes the symbols' texts, not their strokes.
    std::vector<std::string> symbols;
    for (const Symbol& s : request.symbols) symbols.push_back(s.text);
    eng::director().recorder().recordValues("sheet", {{"path", result.path}, {"symbols", symbols}});
    return result;
}

}  // namespace sheet
