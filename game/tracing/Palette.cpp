/*
 * Turns a colour number counted from 1 into a fixed table entry holding a picture name, a tint and
 * a sound name.
 */
#include "game/tracing/Palette.h"

namespace tracing {
namespace {

// The order is the numbering: moving a row changes which colour an index picks.
const PaletteColour kPalette[kPaletteCount] = {
    {"Color_1.png", {0, 24, 255}, "blueColor.mp3"},
    {"Color_2.png", {197, 0, 255}, "purpleColor.mp3"},
    {"Color_3.png", {254, 0, 0}, "redColor.mp3"},
    {"Color_4.png", {13, 254, 1}, "greenColor.mp3"},
    {"Color_5.png", {255, 180, 0}, "orangeColor.mp3"},
    {"Color_6.png", {255, 0, 240}, "pinkColor.mp3"},
    {"Color_7.png", {255, 234, 1}, "yellowColor.mp3"},
    {"Color_8.png", {105, 52, 10}, "brownColor.mp3"},
    {"Color_9.png", {85, 85, 85}, "grayColor.mp3"},
    {"Color_10.png", {3, 233, 247}, "CyanColor.mp3"},
};

}  // namespace

// Index 1 gives row 0 and 10 gives row 9.
const PaletteColour* paletteColour(int index) {
    if (index < 1 || index > kPaletteCount) return nullptr;
    return &kPalette[index - 1];
}

}  // namespace tracing
