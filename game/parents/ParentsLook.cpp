/*
 * Makes the labels of the parents' screens in one font and ink colour, with the position read in
 * the parent's coordinates, and opens the corner through SceneManager.
 */
#include "game/parents/ParentsLook.h"

#include "game/scene_base/SceneManager.h"

namespace parents {

eng::Label* addText(eng::Node* parent, const std::string& name, const std::string& text,
                    float fontSize, float scale, eng::Vec2 position) {
    eng::Label* label = eng::Label::create(text, kFont, fontSize);
    label->setName(name);
    label->setColor(kInk);
    label->setScale(scale);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

void openCorner() {
    SceneManager::OnParentsCorner();
}

}  // namespace parents
