#pragma once
// A child's avatar as drawn: a rounded card in the child's colour with a picture of the pack
// ("Object_<n>.png") on it. Children cannot read names, so this is how they find their own.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/profiles/Family.h"

namespace profiles {

std::string avatarPicture(int avatar);
// Colour 1 ... 6 (anything else reads as the first).
eng::Color3B avatarColour(int colour);

// The card, named `name`, in `layer`; `side` is the card's side in window pixels. The picture
// is its child.
eng::Sprite* addAvatar(eng::Layer* layer, const std::string& name, const Child& child, float side,
                       eng::Vec2 position);

}  // namespace profiles
