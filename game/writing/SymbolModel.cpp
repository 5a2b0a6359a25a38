#include "game/writing/SymbolModel.h"

#include <algorithm>

#include "game/letters/LetterCatalogue.h"
#include "game/tracing/LetterPaths.h"

namespace writing {

eng::Rect boxAround(const std::vector<Polyline>& strokes) {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Polyline& stroke : strokes)
        for (const eng::Vec2 p : stroke) {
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
    SymbolModel model;
    const tracing::LetterPaths* paths = tracing::letterPaths(n);
    if (!paths) return model;
    model.text = letters::letterText(n);
    model.keySuffix = model.text;
    for (int s = 0; s < paths->strokeCount; ++s) {
        const tracing::StrokeLine& line = paths->strokes[s];
        model.strokes.emplace_back(line.points, line.points + line.count);
    }
    model.box = boxAround(model.strokes);
    return model;
}

std::vector<SymbolModel> allSymbolModels() {
    std::vector<SymbolModel> out;
    for (int n = 1; n <= letters::kLetterCount; ++n) out.push_back(capitalModel(n));
    return out;
}

}  // namespace writing
