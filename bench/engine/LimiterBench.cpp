// The peak limiter on one device buffer (1024 stereo frames at 44.1 kHz, 23 ms of sound): it
// runs on the audio thread for every buffer, so it must take a small share of those 23 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/services/PeakLimiter.h"

namespace {

void BM_LimitOneBuffer(benchmark::State& state) {
    constexpr int kFrames = 1024;
    eng::PeakLimiter limiter(4.0f, 0.891f, 44100, 0.08f);
    std::vector<int16_t> source(2 * kFrames), buffer(2 * kFrames);
    for (int i = 0; i < 2 * kFrames; ++i)
        source[i] = int16_t(state.range(0) * std::sin(i * 0.031));  // quiet or loud enough to limit
    for (auto _ : state) {
        buffer = source;
        limiter.process(buffer.data(), kFrames, 2);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_LimitOneBuffer)->Arg(2000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
