/*
 * Shows a card for each child and makes the tapped one the current player. init lays out the cards
 * and records the slot behind each; a touch looks up the card, chooses its slot and moves on to
 * the main menu after a short press.
 */
#include "game/profiles/ProfileChooser.h"

#include <string>

#include "engine/actions/Actions.h"
#include "game/parents/CentredLayout.h"
#include "game/profiles/Avatar.h"
#include "game/profiles/Profiles.h"
#include "game/scene_base/CommonFiles.h"
#include "game/scene_base/SceneManager.h"

namespace {

constexpr const char* kBackground = "BG1.png";
constexpr float kCardSide = 200;  // design units: a big target for a small finger
constexpr float kCardPitch = 260;
constexpr float kRowY[2] = {410, 170};  // one row up to three cards, else two rows
constexpr float kPressed = 0.9f;
constexpr float kPressSeconds = 0.12f;

}  // namespace

ProfileChooser* ProfileChooser::create() {
    return scene_base::create<ProfileChooser>();
}

eng::Scene* ProfileChooser::createScene() {
    ProfileChooser* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool ProfileChooser::init() {
    if (!SceneShell::init()) return false;
    const parents::CentredLayout at{winSize, minScale};

    chooserBackground = scene_base::addSprite(this, kBackground, "chooserBackground");
    // The background is stretched by each axis to fill the window, while the cards use minScale
    // and keep their shape.
    chooserBackground->setScaleX(axisScale.x);
    chooserBackground->setScaleY(axisScale.y);
    chooserBackground->setPosition(winSize.width / 2, winSize.height / 2);

    const auto& children = profiles::children();
    cardCount = static_cast<int>(children.size());
    // Above three cards the first row takes the larger half: 4 become 2 and 2, 5 become 3 and 2, 6
    // become 3 and 3.
    const int perRow = cardCount <= 3 ? cardCount : (cardCount + 1) / 2;
    for (int k = 0; k < cardCount; ++k) {
        const int row = cardCount <= 3 ? 0 : k / perRow;
        const int inRow = k % perRow;
        const int rowCount = row == 0 ? perRow : cardCount - perRow;
        // Centres each row on 568. Three cards stand at 308, 568 and 828; the second row of five
        // has two, at 438 and 698.
        const float x = 568 + (inRow - (rowCount - 1) / 2.0f) * kCardPitch;
        const float y = cardCount <= 3 ? 320 : kRowY[row];
        chooserCards[k] = profiles::addAvatar(this, "chooserCards[" + std::to_string(k + 1) + "]",
                                              children[k], kCardSide * minScale, at.at(x, y));
        // Slots may have gaps, so the card's position does not tell the slot: with children in
        // slots 1 and 3, card 1 (counted from 0) stands for slot 3.
        chooserSlots[k] = children[k].slot;
    }
    return true;
}

void ProfileChooser::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (chosen || !scene_base::firstTouchInNode(this, touches, touchPoint)) return;
    for (int k = 0; k < cardCount; ++k) {
        if (!scene_base::hits(chooserCards[k], touchPoint)) continue;
        // Set before anything else and not cleared here, so a further tap during the press cannot
        // choose another child.
        chosen = true;
        // Chosen at once, ahead of the press, so the child is already set when the main menu is
        // opened.
        profiles::choose(chooserSlots[k]);
        scene_base::callSound(scene_base::kClickSound);
        // The card is scaled to its size in the window, so the press shrinks from that scale and
        // returns to it, not to 1.
        const float scale = chooserCards[k]->scaleX();
        chooserCards[k]->run(eng::Sequence::create({
            eng::ScaleTo::create(kPressSeconds, kPressed * scale),
            eng::ScaleTo::create(kPressSeconds, scale),
            eng::CallFunc::create([] { SceneManager::OnMainMenu(); }),
        }));
        return;
    }
}
