#pragma once
// How large the window's pixels are on the real screen, so that the game can size what a
// finger must hit in millimetres. The platform measures it and hands it to the director.
namespace eng {

constexpr float kMillimetresPerInch = 25.4f;

// Window pixels per millimetre of a screen with `dotsPerInch` window pixels per inch; 0
// (unknown) for a value that is not positive or not finite.
inline float pixelsPerMillimetreAt(float dotsPerInch) {
    const bool usable = dotsPerInch > 0 && dotsPerInch < 1e6f;
    return usable ? dotsPerInch / kMillimetresPerInch : 0.0f;
}

}  // namespace eng
