#pragma once
// The largest window side both programs accept: a screenshot (and the frame behind it) of that
// size still fits one GL texture on common drivers and stays a few hundred megabytes. The
// desktop player also checks its GL driver's own limit once the window is open.
namespace shared {

constexpr int kMaxWindowSide = 8192;

}  // namespace shared
