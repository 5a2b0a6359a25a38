/*
 * Keeps one process-wide state with the routing store, the roster and the chosen slot, and offers
 * it through free functions. install() has to run first: until live() finds a family, children()
 * gives one default child and the changing calls do nothing. Choosing a child only moves the slot
 * and the store's key prefix, so child settings read afterwards come from that child's keys.
 */
#include "game/profiles/Profiles.h"

#include <memory>
#include <string>

#include "engine/runtime/Director.h"
#include "game/profiles/ProfileSettings.h"

namespace profiles {

namespace {

struct State {
    ProfileSettings store;
    std::unique_ptr<Family> family;
    int chosenSlot = 1;
};

State& state() {
    static State s;
    return s;
}

// The family read at the last launch, while the director still reads through it (a director
// made afresh, as between two runs of a test, has forgotten it).
Family* live() {
    State& s = state();
    // Comparing addresses tells whether the director still uses this store; if not, a family left
    // from an earlier launch counts as absent.
    return s.family && &eng::director().settings() == &s.store ? s.family.get() : nullptr;
}

void record(const char* op, int slot) {
    eng::director().recorder().recordValues("profile", {{"op", std::string(op)}, {"id", slot}});
}

void routeTo(const Child& child) {
    State& s = state();
    // Slot and prefix change together; otherwise chosen() would name one child while settings went
    // to another.
    s.chosenSlot = child.slot;
    s.store.setPrefix(childPrefix(child.slot, child.generation));
}

}  // namespace

void install() {
    eng::Director& director = eng::director();
    State& s = state();
    eng::SettingsStore* current = &director.settings();
    // Skipped when the store is already in front: as its own base it would pass each call back to
    // itself without end.
    if (current != &s.store) {
        s.store.setBase(current);
        eng::Services services;
        services.settings = &s.store;
        director.setServices(services);
    }
    // The roster gets the base store, so its keys are not routed to a child. Replacing the family
    // invalidates references children() gave out before.
    s.family = std::make_unique<Family>(*s.store.base());
    routeTo(s.family->children().front());
}

const std::vector<Child>& children() {
    // Before the first launch (a scene built on its own in a test) there is one child.
    static const std::vector<Child> one = {Child{}};
    const Family* family = live();
    return family ? family->children() : one;
}

int count() {
    return static_cast<int>(children().size());
}

const Child& chosen() {
    const Family* family = live();
    const Child* child = family ? family->find(state().chosenSlot) : nullptr;
    return child ? *child : children().front();
}

void choose(int slot) {
    if (!live()) return;
    const Child* child = live()->find(slot);
    if (!child) return;
    routeTo(*child);
    record("choose", slot);
}

int create() {
    if (!live()) return 0;
    const int slot = live()->create();
    if (slot) record("create", slot);
    return slot;
}

bool remove(int slot) {
    State& s = state();
    if (!live() || !live()->remove(slot)) return false;
    record("delete", slot);
    // Looked up after the removal, so the chosen slot is missing when it was the one deleted.
    // front() needs a child left, which holds because the last one cannot be removed.
    if (!s.family->find(s.chosenSlot)) routeTo(s.family->children().front());
    return true;
}

bool setAvatar(int slot, int avatar, int colour) {
    return live() && live()->setAvatar(slot, avatar, colour);
}

bool setName(int slot, const std::string& name) {
    return live() && live()->setName(slot, name);
}

const Child* find(int slot) {
    for (const Child& c : children())
        if (c.slot == slot) return &c;
    return nullptr;
}

eng::SettingsStore& sharedStore() {
    return live() ? *state().store.base() : eng::director().settings();
}

}  // namespace profiles
