#include "game/app/GameState.h"

// Zero until the launch hook gives them their starting values.
int32_t Level_Index = 0;
int32_t DressUp_Index = 0;
int32_t Learn_Next_BG = 0;
int32_t Tool_Index = 0;
int32_t NEXT = 0;
