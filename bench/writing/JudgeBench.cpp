// The judge on one symbol as the write board calls it: a child's writing a few board units a
// point, shaken and slanted, against the symbol's model. B (three strokes, two long curves),
// O (one closed curve), M (four straight strokes) and a writing with three extra strokes,
// the most the board lets through before it judges.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "game/writing/SymbolModel.h"
#include "game/writing/WriteJudge.h"

namespace {

std::vector<writing::ChildStroke> shaken(const writing::SymbolModel& model, int extraStrokes) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> shake(-0.06f, 0.06f);
    const float height = model.box.size.height;
    std::vector<writing::ChildStroke> out;
    float t = 0;
    for (const writing::Polyline& line : model.strokes) {
        writing::ChildStroke stroke;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const eng::Vec2 a = line[i], b = line[i + 1];
            const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 5));
            for (int k = 0; k < steps; ++k) {
                const eng::Vec2 p = a + (b - a) * (static_cast<float>(k) / steps);
                stroke.push_back({{p.x + 0.1f * (p.y - model.box.origin.y) + shake(random) * height,
                                   p.y + shake(random) * height},
                                  t += 0.016f});
            }
        }
        out.push_back(std::move(stroke));
    }
    for (int e = 0; e < extraStrokes; ++e)
        out.push_back(out[static_cast<std::size_t>(e) % out.size()]);
    return out;
}

void BM_JudgeSymbol(benchmark::State& state) {
    const writing::SymbolModel model = writing::capitalModel(static_cast<int>(state.range(0)));
    const auto writing = shaken(model, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        writing::Judgement j = writing::judge(model, writing, false);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_JudgeSymbol)
    ->ArgNames({"letter", "extra"})
    ->Args({2, 0})
    ->Args({15, 0})
    ->Args({13, 0})
    ->Args({2, 3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
