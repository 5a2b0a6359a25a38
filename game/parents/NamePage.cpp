/*
 * Edits a working copy of one child's name with keys drawn on the page. init() copies the name
 * into typed; letter and space keys go through type() and typedAfter(), delete shortens the copy,
 * and showTyped() redraws the field after each change. The store is written only by Done, so Back
 * drops the edits. setChild() has to be called before the page is made, since init() reads the
 * slot then.
 */
#include "game/parents/NamePage.h"

#include <algorithm>

#include "game/parents/CentredLayout.h"
#include "game/parents/ParentsLook.h"
#include "game/profiles/Avatar.h"
#include "game/profiles/ProfileSettings.h"
#include "game/profiles/Profiles.h"
#include "game/scene_base/SceneManager.h"

namespace {

// Three rows of letter keys (9, 9, 8) above a row of space, delete and done.
constexpr int kRowStarts[] = {0, 9, 18, 26};
constexpr float kRowY[] = {370, 274, 178};
constexpr float kKeyPitch = 96;
constexpr float kKeyScale = 0.8f;
constexpr float kControlY = 84;
constexpr float kFieldY = 480;
constexpr float kFieldWiden = 4.5f;
constexpr char kSpace = ' ';

// Kept outside the page because it is set before the page exists.
int namedSlot = 0;

}  // namespace

using scene_base::hits;

void NamePage::setChild(int slotToName) {
    namedSlot = slotToName;
}

NamePage* NamePage::create() {
    return scene_base::create<NamePage>();
}

// Works out the case from what is already typed: A, N, N, A gives "Anna", a space gives "Anna ",
// and L then gives "Anna L". A second space, or a key that is neither a space nor A to Z, leaves
// the name as it was.
std::string NamePage::typedAfter(const std::string& before, char key) {
    if (before.size() >= profiles::kMaxNameLength) return before;
    const bool wordStart = before.empty() || before.back() == kSpace;
    if (key == kSpace) return wordStart ? before : before + kSpace;
    if (key < 'A' || key > 'Z') return before;
    return before + static_cast<char>(wordStart ? key : key - 'A' + 'a');
}

bool NamePage::init() {
    if (!SceneShell::init()) return false;
    const parents::CentredLayout at{winSize, minScale};

    const profiles::Child* child = profiles::find(namedSlot);
    // With no child in that slot the page names the chosen child, and slot below follows it, so
    // Done stores to the child that is shown.
    if (!child) child = &profiles::chosen();
    slot = child->slot;
    typed = child->name;

    frame = parents::addPageFrame(this, winSize, minScale, "A name for this child");
    nameAvatar = profiles::addAvatar(this, "nameAvatar", *child, 76 * minScale, at.at(1040, 578));
    nameField =
        parents::addPill(this, winSize, minScale, "nameField", "", {568, kFieldY}, kFieldWiden);
    nameField->setColor({255, 255, 255});

    for (int row = 0; row < 3; ++row) {
        // The next row's start ends this one, which is why kRowStarts has a fourth entry: the last
        // row has 26 - 18 = 8 keys, and its fourth key is n = 21, "V".
        const int first = kRowStarts[row], count = kRowStarts[row + 1] - first;
        for (int k = 0; k < count; ++k) {
            const int n = first + k;
            eng::Sprite* key = scene_base::addSprite(this, parents::kKeyPicture,
                                                     "letterKeys[" + std::to_string(n + 1) + "]");
            key->setScale(kKeyScale * minScale);
            // Centres each row by its own count: nine keys run from x 184 to 952, eight from 232
            // to 904.
            key->setPosition(at.at(568 + (k - (count - 1) / 2.0f) * kKeyPitch, kRowY[row]));
            const eng::Size size = key->contentSize();
            parents::addText(key, "", std::string(1, static_cast<char>('A' + n)), 54, 1.0f,
                             {size.width / 2, size.height / 2});
            letterKeys[n] = key;
        }
    }
    deleteKey = parents::addPill(this, winSize, minScale, "deleteKey", "Delete",
                                 {568 - 3 * kKeyPitch, kControlY}, 1.3f);
    spaceKey =
        parents::addPill(this, winSize, minScale, "spaceKey", "Space", {568, kControlY}, 2.4f);
    doneKey = parents::addPill(this, winSize, minScale, "doneKey", "Done",
                               {568 + 3 * kKeyPitch, kControlY}, 1.3f);
    doneKey->setColor(parents::kOnTint);
    showTyped();
    return true;
}

void NamePage::showTyped() {
    // A line under the next letter's place shows where typing goes on.
    eng::Label* text = parents::pillText(nameField);
    const bool full = typed.size() >= profiles::kMaxNameLength;
    text->setText(full ? typed : typed + "_");
    // The text hangs on the widened pill and would be stretched with it; the inverse scale gives
    // the letters their own width back.
    text->setScaleX(1.0f / kFieldWiden);
}

void NamePage::type(char key) {
    scene_base::callSound(parents::kClick);
    typed = typedAfter(typed, key);
    showTyped();
}

void NamePage::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (leaving || !scene_base::firstTouchInNode(this, touches, touchPoint)) return;
    if (hits(frame.back, touchPoint)) {
        leaving = true;
        scene_base::callSound(parents::kClick);
        return SceneManager::OnChildrenPage();
    }
    if (hits(doneKey, touchPoint)) {
        leaving = true;
        scene_base::callSound(parents::kClick);
        profiles::setName(slot, typed);
        return SceneManager::OnChildrenPage();
    }
    if (hits(deleteKey, touchPoint)) {
        scene_base::callSound(parents::kClick);
        // pop_back on an empty string is undefined, hence the test. The next letter's case is
        // worked out afresh: deleting the L of "Anna L" makes the next letter a capital again.
        if (!typed.empty()) typed.pop_back();
        return showTyped();
    }
    if (hits(spaceKey, touchPoint)) return type(kSpace);
    for (int n = 0; n < kLetters; ++n)
        if (hits(letterKeys[n], touchPoint)) return type(static_cast<char>('A' + n));
}
