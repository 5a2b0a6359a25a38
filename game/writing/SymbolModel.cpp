/*
 * Turns the tracing stroke tables into the plain models that writing is judged against.
 * symbolModel does the work: it looks up an id, copies its strokes, boxes them and adds school
 * lines where the set has them; capitalModel and allSymbolModels only choose ids for it.
 */
#include "game/writing/SymbolModel.h"

#include <algorithm>

#include "game/letters/LetterCatalogue.h"
#include "game/letters/Symbols.h"
#include "game/tracing/LetterPaths.h"
#include "game/tracing/SymbolData.h"

namespace writing {

eng::Rect boxAround(const std::vector<Polyline>& strokes) {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Polyline& stroke : strokes)
        for (const eng::Vec2 p : stroke) {
            // The first point seeds all four edges, since starting from zero would stretch the box
            // to the origin. Points (10, 20) and (30, 5) give x 10, y 5, width 20, height 15.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
                continue;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    return {minX, minY, maxX - minX, maxY - minY};
}

SymbolModel capitalModel(int n) {
    return symbolModel(letters::symbolId(letters::SymbolSet::Capitals, n));
}

SymbolModel symbolModel(int id) {
    SymbolModel model;
    letters::SymbolSet set = letters::SymbolSet::Capitals;
    int n = 0;
    const tracing::LetterPaths* paths = tracing::symbolPaths(id);
    // Both lookups must succeed before anything is filled in; symbolOf also sets `set`, which
    // decides the school lines below.
    if (!paths || !letters::symbolOf(id, set, n)) return model;
    model.text = letters::symbolText(id);
    model.keySuffix = letters::symbolKey(id);
    for (int s = 0; s < paths->strokeCount; ++s) {
        const tracing::StrokeLine& line = paths->strokes[s];
        model.strokes.emplace_back(line.points, line.points + line.count);
    }
    model.box = boxAround(model.strokes);
    if (set != letters::SymbolSet::Capitals) {
        model.schoolLines = true;
        model.baseline = tracing::kSchoolLines.base;
        model.topLine = tracing::kSchoolLines.top;
    }
    return model;
}

std::vector<SymbolModel> allSymbolModels() {
    std::vector<SymbolModel> out;
    for (int set = 0; set < letters::kSymbolSetCount; ++set) {
        const auto s = static_cast<letters::SymbolSet>(set);
        for (int n = 1; n <= letters::symbolCount(s); ++n)
            out.push_back(symbolModel(letters::symbolId(s, n)));
    }
    return out;
}

}  // namespace writing
