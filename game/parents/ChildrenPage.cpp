/*
 * Lays out one column of card and buttons per child and turns taps into changes of the stored
 * profiles. Adding, changing a picture and deleting all go the same way: the profile store is
 * changed first, then build() throws the columns away and makes them again from what is stored.
 * Column k keeps its child's slot in slots[k], and the handlers pass that slot, not k, to the
 * store and to the next page. Back, a report and a name leave the page, and leaving then blocks
 * further touches.
 */
#include "game/parents/ChildrenPage.h"

#include <string>

#include "game/parents/CentredLayout.h"
#include "game/parents/ChildReport.h"
#include "game/parents/NamePage.h"
#include "game/parents/ParentsLook.h"
#include "game/profiles/Avatar.h"
#include "game/profiles/Profiles.h"
#include "game/scene_base/SceneManager.h"

namespace {

constexpr float kPitch = 170;
constexpr float kCardY = 420, kReportY = 300, kPictureY = 220, kDeleteY = 140;
constexpr float kNameY = 524, kNameWiden = 1.12f;
constexpr float kCardSide = 130;

}  // namespace

using scene_base::hits;
using scene_base::hitsVisible;

ChildrenPage* ChildrenPage::create() {
    return scene_base::create<ChildrenPage>();
}

bool ChildrenPage::init() {
    if (!SceneShell::init()) return false;
    const parents::CentredLayout at{winSize, minScale};
    frame = parents::addPageFrame(this, winSize, minScale, "Children");
    // Made before build(), which shows or hides this button by the number of children.
    addButton =
        parents::addPill(this, winSize, minScale, "addButton", "Add a child", {960, 578}, 1.5f);
    privacyLine =
        parents::addText(this, "privacyLine", parents::kPrivacyLine, 24, minScale, at.at(568, 52));
    build();
    return true;
}

void ChildrenPage::build() {
    // After a change every card and its buttons are made again.
    for (int k = 0; k < cardCount; ++k) {
        // cardCount still holds the old count here, so exactly the columns made last time are
        // removed. On the first call it is 0 and nothing happens.
        for (eng::Sprite* s :
             {childCards[k], nameButtons[k], reportButtons[k], pictureButtons[k], deleteButtons[k]})
            s->removeFromParent();
        // Clearing the pointers leaves no stale node behind in columns that the new, perhaps
        // smaller, count does not fill again.
        childCards[k] = nameButtons[k] = reportButtons[k] = pictureButtons[k] = deleteButtons[k] =
            nullptr;
    }
    const auto& children = profiles::children();
    cardCount = static_cast<int>(children.size());
    const parents::CentredLayout at{winSize, minScale};
    for (int k = 0; k < cardCount; ++k) {
        const std::string n = "[" + std::to_string(k + 1) + "]";
        // Centres the columns on x 568 for any count: three children stand at 398, 568 and 738,
        // two at 483 and 653.
        const float x = 568 + (k - (cardCount - 1) / 2.0f) * kPitch;
        slots[k] = children[k].slot;
        childCards[k] = profiles::addAvatar(this, "childCards" + n, children[k],
                                            kCardSide * minScale, at.at(x, kCardY));
        // The child's name (a parent's aid: children find themselves by the avatar); a tap
        // opens the keyboard to type it.
        const std::string& name = children[k].name;
        nameButtons[k] = parents::addPill(this, winSize, minScale, "nameButtons" + n,
                                          name.empty() ? "Name" : name, {x, kNameY}, kNameWiden);
        if (name.empty())
            nameButtons[k]->setColor(parents::kOffTint);
        else
            nameButtons[k]->setColor({255, 255, 255});
        eng::Label* caption = parents::pillText(nameButtons[k]);
        const float room = nameButtons[k]->contentSize().width * 0.9f;
        const float wide = caption->contentSize().width;
        // A name wider than nine tenths of the pill is shrunk to fit, keeping its shape. With room
        // for 90 and a caption 120 wide both directions shrink by 0.75; x multiplies the scale the
        // caption already has, y is set outright.
        if (wide > room) {
            caption->setScaleX(caption->scaleX() * room / wide);
            caption->setScaleY(room / wide);
        }
        reportButtons[k] =
            parents::addPill(this, winSize, minScale, "reportButtons" + n, "Report", {x, kReportY});
        pictureButtons[k] = parents::addPill(this, winSize, minScale, "pictureButtons" + n,
                                             "Picture", {x, kPictureY});
        // The question is kept by slot, so it stays with its child when the columns are made
        // again.
        const bool asking = askingDelete == slots[k];
        deleteButtons[k] = parents::addPill(this, winSize, minScale, "deleteButtons" + n,
                                            asking ? "Sure?" : "Delete", {x, kDeleteY});
        deleteButtons[k]->setColor(asking ? parents::kWarnTint : parents::kOffTint);
        deleteButtons[k]->setVisible(cardCount > 1);
    }
    // Hidden at the limit, which is also the size of the page's arrays.
    addButton->setVisible(cardCount < profiles::kMaxChildren);
}

void ChildrenPage::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (leaving || !scene_base::firstTouchInNode(this, touches, touchPoint)) return;
    if (hits(frame.back, touchPoint)) {
        leaving = true;
        scene_base::callSound(parents::kClick);
        return SceneManager::OnParentsCorner();
    }
    if (hitsVisible(addButton, touchPoint)) {
        scene_base::callSound(parents::kClick);
        // Adding a child withdraws a delete that was waiting for its second tap.
        askingDelete = 0;
        profiles::create();
        return build();
    }
    // Each branch returns at once: build() may have replaced the arrays this loop walks, and a
    // page change must not be followed by another action.
    for (int k = 0; k < cardCount; ++k) {
        if (hits(reportButtons[k], touchPoint) || hits(childCards[k], touchPoint)) {
            leaving = true;
            scene_base::callSound(parents::kClick);
            // The slot is handed over before the switch, because the report page is made without
            // arguments.
            ChildReport::setChild(slots[k]);
            return SceneManager::OnChildReport();
        }
        if (hits(pictureButtons[k], touchPoint)) return nextPicture(k);
        if (hits(nameButtons[k], touchPoint)) {
            leaving = true;
            scene_base::callSound(parents::kClick);
            NamePage::setChild(slots[k]);
            return SceneManager::OnNamePage();
        }
        if (hitsVisible(deleteButtons[k], touchPoint)) return tapDelete(k);
    }
}

// Looks the child up again by slot to get its present picture, and does nothing more than click if
// that slot is gone.
void ChildrenPage::nextPicture(int k) {
    scene_base::callSound(parents::kClick);
    const profiles::Child* child = nullptr;
    for (const profiles::Child& c : profiles::children())
        if (c.slot == slots[k]) child = &c;
    if (!child) return;
    // Pictures count from 1, so the remainder is taken before adding 1: the last picture gives 0 +
    // 1 and wraps to the first, and picture 1 goes to 2.
    const int avatar = child->avatar % profiles::kAvatarPictures + 1;
    profiles::setAvatar(slots[k], avatar, child->colour);
    build();
}

// The first tap only notes the slot and build() then shows "Sure?"; a second tap on the same child
// removes it. A tap on another child's delete moves the question there, so no child goes on a
// single tap.
void ChildrenPage::tapDelete(int k) {
    scene_base::callSound(parents::kClick);
    if (askingDelete == slots[k]) {
        askingDelete = 0;
        profiles::remove(slots[k]);
    } else {
        askingDelete = slots[k];
    }
    build();
}
