#pragma once
// Each player's rule for the size of its pixels on the real screen (window pixels per
// millimetre, as the director takes it).
namespace shared {

// Pixels per inch assumed where the system tells nothing plausible: the desktop convention.
constexpr float kFallbackDpi = 96;
// CSS pixels per inch: about 160 on phones and tablets (the size their browsers give a CSS
// pixel), 96 on desktop screens.
constexpr float kTouchCssDpi = 160;
constexpr float kDesktopCssDpi = 96;

// Desktop: the display's dots per inch as SDL reported them (`known` false when SDL could not
// tell), for a window whose drawable has `drawablePerWindowUnit` pixels per window unit. A
// value outside 50..1000 dpi is not believed and the fallback is used.
float desktopPixelsPerMillimetre(bool known, float displayDpi, float drawablePerWindowUnit);

// Browser: CSS pixels at 160 an inch on a touch device, 96 otherwise, times the device's
// pixel ratio (canvas pixels per CSS pixel); a ratio that is not positive counts as 1.
float browserPixelsPerMillimetre(bool touchDevice, double devicePixelRatio);

}  // namespace shared
