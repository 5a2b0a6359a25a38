#pragma once
// What the parents' pages about the children share with the corner: the background, the
// panel, a title, the back button, a pill with a caption, and the line that says nothing
// leaves the device.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace parents {

constexpr const char* kPrivacyLine = "Nothing leaves this device: no data is ever sent.";
// The same, short enough for the corner's top strip beside its title.
constexpr const char* kPrivacyShort = "Nothing leaves this device.";

struct PageFrame {
    eng::Sprite* background = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Label* title = nullptr;
    eng::Sprite* back = nullptr;
};

// Background, panel, title and back button of a page, design 1136 x 640 centred at minScale.
PageFrame addPageFrame(eng::Layer* layer, eng::Size window, float minScale,
                       const std::string& title);
// A pill of the corner's kind with a caption, named, at a design point; `widen` stretches it
// sideways for a longer caption.
eng::Sprite* addPill(eng::Layer* layer, eng::Size window, float minScale, const std::string& name,
                     const std::string& text, eng::Vec2 designAt, float widen = 1.0f);
// The pill's caption.
eng::Label* pillText(eng::Sprite* pill);

}  // namespace parents
