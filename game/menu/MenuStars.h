#pragma once
// Where the menu's 21 stars stand (design points) and how long each half of their twinkle
// lasts. Stars 11 and 14 share a position and differ only in their period.
#include <array>

struct MenuStar {
    float x, y;
    float seconds;
};

inline constexpr std::array<MenuStar, 21> kMenuStars = {{
    {62, 453, 0.9f},  {1019, 527, 0.7f}, {210, 599, 0.5f},  {544, 437, 0.2f}, {803, 615, 0.9f},
    {122, 294, 0.5f}, {524, 595, 0.9f},  {1107, 445, 0.9f}, {777, 381, 0.2f}, {1085, 40, 0.3f},
    {316, 371, 0.4f}, {595, 274, 0.9f},  {1045, 355, 0.6f}, {316, 371, 0.7f}, {1107, 268, 0.9f},
    {837, 527, 0.1f}, {300, 94, 1.0f},   {30, 160, 0.7f},   {112, 32, 0.9f},  {194, 389, 0.4f},
    {540, 116, 0.8f},
}};
