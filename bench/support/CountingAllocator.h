#pragma once
// Live heap bytes and blocks of this binary, counted by the replaced global operator new and
// delete in CountingAllocator.cpp. `peak` is the highest byte count since the last resetPeak.
namespace bench_alloc {

long long liveBytes();
long long liveBlocks();
long long peakBytes();
void resetPeak();

}  // namespace bench_alloc
