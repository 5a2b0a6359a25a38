#pragma once
// A practice sheet to print for one child: per symbol a large model with its strokes (a start
// dot and numbered arrows), a row of dotted copies to trace and a row of empty writing lines,
// with the child's avatar and the date in a corner, and the child's name in the title when it
// has one. The game describes the page; the platform
// writes it (a PDF on the desktop, a page the browser prints or downloads) through the writer
// it installs.
//
// Recorded: {"kind":"sheet","path":PATH,"symbols":["A",...]} for a sheet written.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/parents/ReportFigures.h"
#include "game/profiles/Family.h"

namespace sheet {

struct Symbol {
    std::string text;
    // The strokes in drawing order, each a polyline in a box of height 1 (y up, x from 0),
    // as wide as the symbol is.
    std::vector<std::vector<eng::Vec2>> strokes;
    float width = 1;
};

struct Request {
    std::vector<Symbol> symbols;
    std::string avatarPicture;  // a picture of the pack ("Object_3.png")
    eng::Color3B avatarColour;
    std::string date;  // "2026-12-25"
    std::string name;  // the child's name, "" for none (never in the file's name or the log)
};

struct Result {
    bool ok = false;
    std::string path;   // where it was written (desktop) or what the browser was given
    std::string error;  // why not, for the parent
};

using Writer = std::function<Result(const Request&)>;
// The platform's writer; none (the default) makes every print fail with a clear error.
void setWriter(Writer writer);

// The sheet of these symbols for this child, dated `day` (history::today()).
Request requestFor(const std::vector<report::SymbolFigure>& symbols, const profiles::Child& child,
                   int day);
// "YYYY-MM-DD" of a day counted from 1 January 1970.
std::string dateText(int day);
// Writes it through the platform's writer and records a written sheet.
Result print(const Request& request);

}  // namespace sheet
