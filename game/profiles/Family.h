#pragma once
// The children who play on this device: up to six, each in a slot 1 ... 6 with an avatar (a
// picture of the pack and a colour) and a generation that moves on when the slot's child is
// deleted. The roster is kept in the shared settings store:
//   "ProfileSlots"          the slots in use, bit k-1 for slot k
//   "ProfileAvatar_<k>"     picture 1 ... 26 ("Object_<n>.png"); 0 or none for a free slot
//   "ProfileColour_<k>"     colour 1 ... 6
//   "ProfileGeneration_<k>" which set of child keys the slot's child owns (ProfileSettings.h);
//                           stays when the child is deleted
//   "ProfileName_<k>"       the child's name, if a parent typed one (ProfileSettings.h)
// A store without these keys (every store written before profiles existed) holds one child,
// slot 1, whose values are the stored ones. Nothing is written until a second child is made.
//
// A slot in use whose avatar or colour cannot be read is damaged: it is read as a new, empty
// child (its generation moves on, its old values stay in the store untouched) with one
// warning, and the other children are read as they are.
#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace profiles {

constexpr int kMaxChildren = 6;
constexpr int kAvatarPictures = 26;
constexpr int kAvatarColours = 6;

struct Child {
    int slot = 1;
    int avatar = 1;  // 1 ... kAvatarPictures
    int colour = 1;  // 1 ... kAvatarColours
    int generation = 0;
    std::string name;  // typed by a parent; "" for none (validName)
};

// A name as a child's: the text without blanks at its ends, "" when it is longer than
// kMaxNameLength or holds anything but printable ASCII (a stored name that fails this reads as
// none). An empty name is allowed: no name.
std::string validName(const std::string& text, bool* ok = nullptr);

class Family {
public:
    // Reads the roster from `store` (warnings through the director's diagnostics).
    explicit Family(eng::SettingsStore& store);

    // In slot order; never empty.
    const std::vector<Child>& children() const { return children_; }
    const Child* find(int slot) const;

    // A new child in the lowest free slot, with the first picture and colour no other child
    // has; stored and flushed. Returns its slot, 0 when six children are there already.
    int create();
    // Deletes the child in `slot`: its values, picture, colour and name are taken out of the
    // store, and the slot's generation moves on (a later child there starts empty); stored and
    // flushed. Refused (false) for an unknown slot or the last child.
    bool remove(int slot);
    // A new picture and colour for a child (values out of range are refused).
    bool setAvatar(int slot, int avatar, int colour);
    // A new name (validName; "" takes the name away); stored and flushed. Refused for an
    // unknown slot or a name that is not valid.
    bool setName(int slot, const std::string& name);

private:
    void writeRoster();
    eng::SettingsStore& store_;
    std::vector<Child> children_;
};

// The keys of the roster, for tests and tools that read a store (defined in
// game/app/SettingKeys.h, with "ProfileSlots").
std::string avatarKey(int slot);
std::string colourKey(int slot);
std::string generationKey(int slot);

}  // namespace profiles
