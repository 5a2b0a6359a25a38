/*
 * Builds the parts that parents' pages have in common and hands back pointers to them. The layer
 * passed in receives the nodes, and the caller adds behaviour to the returned sprites. Positions
 * are design points turned into window points by CentredLayout.
 */
#include "game/parents/ParentsPage.h"

#include "game/parents/CentredLayout.h"
#include "game/parents/ParentsLook.h"
#include "game/scene_base/ScenePattern.h"

namespace parents {

PageFrame addPageFrame(eng::Layer* layer, eng::Size window, float minScale,
                       const std::string& title) {
    const CentredLayout at{window, minScale};
    // Needed for the background alone, which is stretched by axis to the window; the other parts
    // use minScale.
    const scene_base::Layout l = scene_base::computeLayout(window);
    PageFrame f;
    f.background = scene_base::addSprite(layer, kBackgroundPicture, "pageBackground");
    f.background->setScaleX(l.axisScale.x);
    f.background->setScaleY(l.axisScale.y);
    f.background->setPosition(window.width / 2, window.height / 2);
    f.panel = scene_base::addSprite(layer, kPanelPicture, "pagePanel");
    f.panel->setScale(minScale);
    f.panel->setPosition(at.at(568, 320));
    f.title = addText(layer, "pageTitle", title, 46, minScale, at.at(568, 586));
    f.back = scene_base::addSprite(layer, kBackPicture, "backButton");
    f.back->setScale(0.8f * minScale);
    f.back->setPosition(at.at(84, 578));
    return f;
}

eng::Sprite* addPill(eng::Layer* layer, eng::Size window, float minScale, const std::string& name,
                     const std::string& text, eng::Vec2 designAt, float widen) {
    const CentredLayout at{window, minScale};
    eng::Sprite* pill = scene_base::addSprite(layer, kChoicePicture, name);
    pill->setScaleX(minScale * widen);
    pill->setScaleY(minScale);
    pill->setPosition(at.at(designAt.x, designAt.y));
    pill->setColor(kOffTint);
    const eng::Size size = pill->contentSize();
    eng::Label* caption =
        addText(pill, name + ".text", text, 28, 1.0f, {size.width / 2, size.height / 2});
    // Undoes the pill's stretch for the text: with widen 1.1 the pill is 1.1 times as wide and the
    // caption 1 / 1.1, so the letters keep their shape. widen must not be 0.
    caption->setScaleX(1.0f / widen);
    return pill;
}

// Returns the first label among the children, which for a pill from addPill is its caption; null
// when there is none.
eng::Label* pillText(eng::Sprite* pill) {
    for (eng::Node* child : pill->children())
        if (auto* label = dynamic_cast<eng::Label*>(child)) return label;
    return nullptr;
}

}  // namespace parents
