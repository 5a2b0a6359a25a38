#pragma once
// What the parents' screens share: their pictures, tints, clicks and text style.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "game/scene_base/CommonFiles.h"

namespace parents {

constexpr const char* kFont = scene_base::kFont;
constexpr const char* kControlPicture = "Parents_BT.png";  // the menu's small control
constexpr const char* kDimPicture = "BG_CompleteQuestion.png";
constexpr const char* kCardPicture = "Gate_Card.png";
constexpr const char* kKeyPicture = "Gate_Key.png";  // digit keys, and - / + buttons
constexpr const char* kDotPicture = "Gate_Dot.png";
constexpr const char* kClosePicture = "Gate_Close.png";
constexpr const char* kPanelPicture = "Parents_Panel.png";
constexpr const char* kChoicePicture = "Parents_Choice.png";    // white pill, tinted
constexpr const char* kSegmentPicture = "Parents_Segment.png";  // one tenth of a volume bar
constexpr const char* kTilePicture = "Parents_Tile.png";        // a letter's progress
constexpr const char* kBackgroundPicture = "BG1.png";
constexpr const char* kBackPicture = "BT_Back.png";

constexpr const char* kMenuClick = "PlayButton.mp3";
constexpr const char* kClick = scene_base::kClickSound;

// The gate's purpose when it stands before the corner.
constexpr const char* kCornerPurpose = "ParentsCorner";

constexpr eng::Color3B kInk{56, 41, 92};
constexpr eng::Color3B kOnTint{60, 188, 92};     // chosen, filled, done
constexpr eng::Color3B kOffTint{214, 214, 224};  // not chosen, empty
constexpr eng::Color3B kWarnTint{242, 66, 64};   // the reset button asking to be sure

// A label in the game's font and ink colour, named, scaled and placed in `parent`.
eng::Label* addText(eng::Node* parent, const std::string& name, const std::string& text,
                    float fontSize, float scale, eng::Vec2 position);

// Switches to the parents' corner (through SceneManager).
void openCorner();

}  // namespace parents
