#pragma once
// Turns the window's pointer input into the engine's touch events: the left mouse button is
// one finger (down, moves while held, up) and each touch-screen finger is a touch of its own.
//
// Everything that happens during one frame is gathered into at most one began, one moved and
// one ended event (each carrying every touch of that phase; a finger that moves several times
// keeps only its latest point). Order per finger is kept: if a finger's new input would come
// before something already gathered for it (down again after an up in the same frame), the
// gathered events are queued first and a new set is started.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/runtime/Touch.h"

namespace shared {

class TouchInput {
public:
    // Sources: the mouse, or a touch-screen finger by its device's finger id.
    void mouseDown(eng::Vec2 view) { press(kMouse, view); }
    void mouseMove(eng::Vec2 view) { move(kMouse, view); }
    void mouseUp(eng::Vec2 view) { lift(kMouse, view); }
    void fingerDown(int64_t finger, eng::Vec2 view) { press(fingerKey(finger), view); }
    void fingerMove(int64_t finger, eng::Vec2 view) { move(fingerKey(finger), view); }
    void fingerUp(int64_t finger, eng::Vec2 view) { lift(fingerKey(finger), view); }
    // Ends every touch that is down (the window lost the pointer), at its last point.
    void liftAll();

    // Queues what was gathered (began, moved, ended) into `touches` and starts a new frame.
    void flush(eng::TouchDispatcher& touches);
    // Events gathered but not yet flushed, in queue order (for tests).
    std::vector<eng::TouchEvent> pending() const;

    bool anyDown() const { return !active_.empty(); }

private:
    // (0, 0) is the mouse, (1, f) the touch-screen finger f.
    using Key = std::pair<int, int64_t>;
    static constexpr Key kMouse{0, 0};
    static Key fingerKey(int64_t f) { return {1, f}; }

    void press(Key key, eng::Vec2 p);
    void move(Key key, eng::Vec2 p);
    void lift(Key key, eng::Vec2 p);
    // Engine touch ids are small numbers: the lowest one not in use.
    int freeId() const;
    void closeBatch();
    static bool has(const eng::TouchList& list, int id);

    struct Active {
        int id = 0;
        eng::Vec2 last;
    };
    std::map<Key, Active> active_;
    eng::TouchList began_, moved_, ended_;
    std::vector<eng::TouchEvent> ready_;  // closed batches waiting for flush
};

}  // namespace shared
