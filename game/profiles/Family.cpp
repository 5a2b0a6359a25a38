/*
 * Reads the roster of children from the settings store, repairs it where needed and keeps it in
 * step with each change. The constructor builds children_ in slot order, and the public methods
 * change that list first and the store after it. create, remove and setAvatar save through
 * writeRoster, which rewrites the lines of the children in the list; names and the generation of a
 * freed slot are outside it and are stored separately.
 */
#include "game/profiles/Family.h"

#include <algorithm>

#include "engine/runtime/Director.h"
#include "game/app/StoredSettings.h"
#include "game/profiles/ProfileSettings.h"

namespace profiles {

std::string avatarKey(int slot) {
    return stored::kProfileAvatar.key(slot);
}

std::string colourKey(int slot) {
    return stored::kProfileColour.key(slot);
}

std::string generationKey(int slot) {
    return stored::kProfileGeneration.key(slot);
}

namespace {

// Generations stay far below int's maximum, so moving one on never overflows.
constexpr int kMaxGeneration = stored::kProfileGeneration.high;

bool inRange(int value, int last) {
    return value >= 1 && value <= last;
}

}  // namespace

// Blanks are cut before the length is checked, so they do not count towards it. A text of blanks
// alone is a valid empty name; `ok` is what tells it from a refused one, as both return "".
std::string validName(const std::string& text, bool* ok) {
    const std::size_t first = text.find_first_not_of(' ');
    // For "  Ann " the first letter is at 2 and the last at 4, so 4 + 1 - 2 = 3 characters are
    // kept.
    const std::string trimmed = first == std::string::npos
                                    ? ""
                                    : text.substr(first, text.find_last_not_of(' ') + 1 - first);
    bool good = trimmed.size() <= kMaxNameLength;
    // Bytes of a multi-byte character fail this test whether char is signed (below 0x20) or
    // unsigned (above 0x7E).
    for (const char c : trimmed) good = good && c >= 0x20 && c <= 0x7E;
    if (ok) *ok = good;
    return good ? trimmed : std::string();
}

Family::Family(eng::SettingsStore& store) : store_(store) {
    const int mask = stored::get(store_, stored::kProfileSlots);
    bool damagedAny = false;
    for (int slot = 1; slot <= kMaxChildren; ++slot) {
        const int avatar = stored::get(store_, stored::kProfileAvatar, slot);
        const int colour = stored::get(store_, stored::kProfileColour, slot);
        int generation = stored::get(store_, stored::kProfileGeneration, slot);
        // A negative mask means no roster was read. Otherwise bit slot - 1 decides: mask 5 lists
        // slots 1 and 3.
        const bool listed = mask >= 0 && (mask >> (slot - 1) & 1) != 0;
        // Before profiles existed the store held slot 1's values and no roster at all.
        const bool firstOfOld = slot == 1 && mask < 0 && avatar < 0;
        // A slot counts as used when the mask lists it or when it has a positive avatar, so a
        // child whose bit was lost is still found.
        if (!listed && avatar <= 0 && !firstOfOld) continue;
        Child child{slot, 1, 1, generation, {}};
        child.name = validName(store_.getText(nameKey(slot), ""));
        if (firstOfOld) {
            children_.push_back(child);
            continue;
        }
        // Both values must be in range; one bad value makes the slot damaged, and the child keeps
        // picture 1 and colour 1 from above.
        if (inRange(avatar, kAvatarPictures) && inRange(colour, kAvatarColours)) {
            child.avatar = avatar;
            child.colour = colour;
        } else {
            // The next generation points the child at a fresh set of keys, which leaves the old
            // values where they are.
            child.generation = std::min(generation + 1, kMaxGeneration);
            child.name.clear();  // an empty child; its name's line stays as it is
            eng::director().diagnostics().warn("profile " + std::to_string(slot) +
                                               " is damaged (its avatar cannot be read): it "
                                               "starts empty, the other profiles are kept");
            damagedAny = true;
        }
        children_.push_back(child);
    }
    if (children_.empty()) {
        // Every slot free (a hand-edited roster): the first child, on its own keys.
        const int generation = stored::get(store_, stored::kProfileGeneration, 1);
        children_.push_back(Child{1, 1, 1, generation, validName(store_.getText(nameKey(1), ""))});
    }
    // Stores the repaired picture, colour and generation, so the next read finds a sound slot and
    // does not move the generation on again.
    if (damagedAny) writeRoster();
}

// The pointer leads into children_, so it must not be kept across create or remove, which shift
// the entries.
const Child* Family::find(int slot) const {
    for (const Child& c : children_)
        if (c.slot == slot) return &c;
    return nullptr;
}

int Family::create() {
    if (static_cast<int>(children_.size()) >= kMaxChildren) return 0;
    // With fewer than kMaxChildren children a free slot exists, so the search ends within the
    // range. Slots 1 and 3 in use give slot 2.
    int slot = 1;
    while (find(slot)) ++slot;
    // Takes the member to compare as a parameter, so one test serves both picture and colour. At
    // most five other children exist, so both searches below find an unused value.
    auto used = [&](int Child::*field, int value) {
        return std::any_of(children_.begin(), children_.end(),
                           [&](const Child& c) { return c.*field == value; });
    };
    Child child{slot, 1, 1, 0, {}};
    while (child.avatar < kAvatarPictures && used(&Child::avatar, child.avatar)) ++child.avatar;
    while (child.colour < kAvatarColours && used(&Child::colour, child.colour)) ++child.colour;
    // The generation outlives a deleted child, so the new one starts on the keys after those of
    // the old.
    child.generation = stored::get(store_, stored::kProfileGeneration, slot);
    // A name left in the slot (a deletion whose save failed) is not the new child's.
    if (!store_.getText(nameKey(slot), "").empty()) store_.remove(nameKey(slot));
    children_.push_back(child);
    // The new child may fill a gap, and children() promises slot order.
    std::sort(children_.begin(), children_.end(),
              [](const Child& a, const Child& b) { return a.slot < b.slot; });
    writeRoster();
    return slot;
}

bool Family::remove(int slot) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const Child& c) { return c.slot == slot; });
    // The last child cannot be deleted, which keeps the list from becoming empty.
    if (it == children_.end() || children_.size() == 1) return false;
    // The child's own values and its lines of the roster go; the slot's generation moves on,
    // so a window still open on the old child never writes into a new child's values.
    removeChildKeys(store_, childPrefix(slot, it->generation));
    // Worked out before the erase, which makes `it` invalid.
    const int next = std::min(it->generation + 1, kMaxGeneration);
    children_.erase(it);
    // The avatar line has to go along with the mask bit, as the constructor would take a positive
    // avatar for a used slot.
    store_.remove(avatarKey(slot));
    store_.remove(colourKey(slot));
    store_.remove(nameKey(slot));
    // writeRoster no longer sees this child, so its generation is stored here; the flush there
    // covers these changes too.
    stored::set(store_, stored::kProfileGeneration, slot, next);
    writeRoster();
    return true;
}

bool Family::setAvatar(int slot, int avatar, int colour) {
    if (!inRange(avatar, kAvatarPictures) || !inRange(colour, kAvatarColours)) return false;
    for (Child& c : children_) {
        if (c.slot != slot) continue;
        c.avatar = avatar;
        c.colour = colour;
        writeRoster();
        return true;
    }
    return false;
}

bool Family::setName(int slot, const std::string& name) {
    bool ok = false;
    const std::string valid = validName(name, &ok);
    if (!ok) return false;
    for (Child& c : children_) {
        if (c.slot != slot) continue;
        c.name = valid;
        // No name is stored as no line at all. writeRoster does not handle names, hence the
        // separate flush below.
        if (valid.empty()) {
            store_.remove(nameKey(slot));
        } else {
            store_.setText(nameKey(slot), valid);
        }
        store_.flush();
        return true;
    }
    return false;
}

// Rebuilds the mask from the list, so slots 1 and 3 give 1 | 4 = 5. A slot that is not in the list
// loses its bit, but its other lines are left for the caller to remove.
void Family::writeRoster() {
    int mask = 0;
    for (const Child& c : children_) {
        mask |= 1 << (c.slot - 1);
        stored::set(store_, stored::kProfileAvatar, c.slot, c.avatar);
        stored::set(store_, stored::kProfileColour, c.slot, c.colour);
        stored::set(store_, stored::kProfileGeneration, c.slot, c.generation);
    }
    stored::set(store_, stored::kProfileSlots, mask);
    store_.flush();
}

}  // namespace profiles
