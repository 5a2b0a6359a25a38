// Laying out a symbol on the tracing board (CallNextLevel: stamps wiped, checkpoints parked
// and laid out, the three pictures set, careful tracing measured) for a capital, a lower-case
// letter and a digit, each set stepping through all its symbols. Arguments: the set (0
// capitals, 1 lower case, 2 digits) and the "CarefulTracing" setting (0 off, 1 on).
#include <benchmark/benchmark.h>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/letters/Symbols.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_LayOutSymbol(benchmark::State& state) {
    const letters::SymbolSet set = letters::symbolSetFrom(static_cast<int>(state.range(0)));
    eng::Director::reset();
    eng::Director& d = eng::director();
    d.diagnostics().setQuiet(true);
    d.assets().setRoot(ABC_ASSET_DIR);
    d.setWinSize({1136, 640});
    d.settings().setInt("TracingSet", static_cast<int>(set));
    d.settings().setInt("CarefulTracing", static_cast<int>(state.range(1)));
    Tool_Index = 1;
    NEXT = 1;
    Learn_Part2_Trace* layer = Learn_Part2_Trace::create();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    d.runWithScene(scene);
    d.mainLoop(kFrame);
    const int count = letters::symbolCount(set);
    // Every picture once, so the timed layouts find them in the texture cache as a child
    // going from symbol to symbol mostly does.
    for (int n = 1; n <= count; ++n) {
        Tool_Index = n;
        layer->CallNextLevel();
    }
    int n = 0;
    for (auto _ : state) {
        Tool_Index = n % count + 1;
        layer->CallNextLevel();
        ++n;
    }
    eng::Director::reset();
}

BENCHMARK(BM_LayOutSymbol)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"set", "careful"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
