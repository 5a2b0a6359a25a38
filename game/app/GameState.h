#pragma once
// The game-wide integers: zero when the program starts, set to their launch values by the
// launch hook, never saved. Every scene reads and writes them directly.
#include <cstdint>

extern int32_t Level_Index;    // learning mode letter, 1 = A ... 26 = Z
extern int32_t DressUp_Index;  // learning mode background slot, cycles 1 ... 4
extern int32_t Learn_Next_BG;  // 1 after next (and at launch), 0 after previous
extern int32_t Tool_Index;     // tracing mode letter, 1 ... 26
extern int32_t NEXT;           // tracing mode stand page, 1 ... 5
