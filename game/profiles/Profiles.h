#pragma once
// The family as the game sees it: installed at launch in front of the platform's settings
// store (ProfileSettings.h), the first child chosen, and the choices a parent or a child makes.
//
// Recorded: {"kind":"profile","op":"create"|"choose"|"delete","id":SLOT}. Nothing about a
// child ever goes to the host.
#include <string>
#include <vector>

#include "game/profiles/Family.h"

namespace profiles {

// Puts the child-keyed store in front of the director's settings store (once; a later launch
// with a new platform store puts it in front of that one), reads the roster and chooses the
// first child. Writes nothing.
void install();

const std::vector<Child>& children();
int count();
// The child playing now.
const Child& chosen();
// Chooses the child in `slot` (recorded); an unknown slot is ignored.
void choose(int slot);
// A new child (recorded); 0 when six are there. The chosen child stays chosen.
int create();
// Deletes a child (recorded); false for the last one or an unknown slot. Deleting the chosen
// child chooses the first one left.
bool remove(int slot);
bool setAvatar(int slot, int avatar, int colour);
// A new name for a child (Family::setName); never recorded or logged, only stored.
bool setName(int slot, const std::string& name);
// The child in `slot`, or null.
const Child* find(int slot);

// The store as the platform made it, below the child keys (the roster lives there).
eng::SettingsStore& sharedStore();

}  // namespace profiles
