#pragma once
// What the write board and the judge know of a symbol: its model strokes as polylines in board
// units (point order is the stroke's direction), its box, and for sets written on school lines
// where those lines lie. Plain data, so that every symbol set can be judged the same way; each
// comes from the same strokes its tracing board is made of (tracing::symbolPaths).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace writing {

using Polyline = std::vector<eng::Vec2>;

struct SymbolModel {
    std::string text;       // as the log names it: "A", "b", "3"
    std::string keySuffix;  // of its stored keys: "A", "lower_b", "digit_3"
    std::vector<Polyline> strokes;
    eng::Rect box;             // the strokes' box in board units
    bool schoolLines = false;  // lower case and digits are written on lines
    float baseline = 0;        // board y of the baseline, with schoolLines
    float topLine = 0;         // board y of the top line, with schoolLines
};

// The box around every point of `strokes`; an empty rectangle for none.
eng::Rect boxAround(const std::vector<Polyline>& strokes);

// The capital n (1 = A ... 26 = Z) from its tracing strokes; empty (no strokes) outside 1..26.
SymbolModel capitalModel(int n);
// Symbol `id` of any set (letters/Symbols.h) from its tracing strokes, with the school lines
// of the lower-case and digit boards; empty (no strokes) for an id of no symbol.
SymbolModel symbolModel(int id);

// Every symbol the game can ask a child to write: the capitals, the lower case, the digits.
std::vector<SymbolModel> allSymbolModels();

}  // namespace writing
