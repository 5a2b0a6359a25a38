// Mouse and fingers gathered into one touch event per phase per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Touch.h"
#include "platform/shared/TouchInput.h"

namespace {

using eng::TouchPhase;

// "B0@1,2" = began, touch 0 at (1, 2); events joined by " ".
std::string describe(const std::vector<eng::TouchEvent>& events) {
    std::string out;
    for (const eng::TouchEvent& e : events) {
        if (!out.empty()) out += " | ";
        out += e.phase == TouchPhase::Began ? "B" : e.phase == TouchPhase::Moved ? "M" : "E";
        for (const eng::Touch& t : e.touches)
            out += " " + std::to_string(t.id) + "@" + std::to_string(int(t.location.x)) + "," +
                   std::to_string(int(t.location.y));
    }
    return out;
}

// Runs frames of input; each frame's events are what flush would queue.
struct Frames {
    shared::TouchInput input;
    eng::TouchDispatcher dispatcher;
    std::string frame() {
        std::string s = describe(input.pending());
        input.flush(dispatcher);
        return s;
    }
};

TEST(TouchInput, MouseIsOneFingerWhileTheButtonIsHeld) {
    Frames f;
    f.input.mouseMove({5, 5});  // hovering: no touch
    EXPECT_EQ(f.frame(), "");
    f.input.mouseDown({10, 20});
    f.input.mouseMove({11, 21});
    EXPECT_EQ(f.frame(), "B 0@10,20 | M 0@11,21");
    f.input.mouseMove({12, 22});
    f.input.mouseMove({13, 23});
    f.input.mouseMove({14, 24});
    EXPECT_EQ(f.frame(), "M 0@14,24") << "only the latest point of a frame";
    f.input.mouseUp({15, 25});
    EXPECT_EQ(f.frame(), "E 0@15,25");
    f.input.mouseMove({16, 26});
    f.input.mouseUp({16, 26});  // an up without a down
    EXPECT_EQ(f.frame(), "");
    EXPECT_EQ(f.dispatcher.queuedCount(), 4u);
}

TEST(TouchInput, FingersShareOneEventPerPhase) {
    Frames f;
    f.input.fingerDown(900, {1, 1});
    f.input.fingerDown(901, {2, 2});
    EXPECT_EQ(f.frame(), "B 0@1,1 1@2,2");
    f.input.fingerMove(901, {3, 3});
    f.input.fingerMove(900, {4, 4});
    f.input.fingerMove(901, {5, 5});
    EXPECT_EQ(f.frame(), "M 1@5,5 0@4,4");
    f.input.fingerUp(900, {4, 4});
    f.input.fingerDown(902, {6, 6});  // takes the lowest free id, 0, once 0 has ended...
    f.input.fingerMove(901, {7, 7});
    // ...so its began must come after 0's end: a second set of events.
    EXPECT_EQ(f.frame(), "E 0@4,4 | B 0@6,6 | M 1@7,7");
    f.input.fingerUp(901, {7, 7});
    f.input.fingerUp(902, {6, 6});
    EXPECT_EQ(f.frame(), "E 1@7,7 0@6,6");
}

TEST(TouchInput, OrderPerTouchSurvivesAFastClick) {
    Frames f;
    // Down, up and down again within one frame: two taps, in order.
    f.input.mouseDown({1, 1});
    f.input.mouseUp({1, 1});
    f.input.mouseDown({2, 2});
    EXPECT_EQ(f.frame(), "B 0@1,1 | E 0@1,1 | B 0@2,2");
    // A second down with no up seen in between ends the first touch.
    f.input.mouseDown({3, 3});
    EXPECT_EQ(f.frame(), "E 0@2,2 | B 0@3,3");
    // The window goes away while held: lifted where it last was.
    f.input.mouseMove({4, 4});
    f.input.liftAll();
    EXPECT_EQ(f.frame(), "M 0@4,4 | E 0@4,4");
    EXPECT_FALSE(f.input.anyDown());
}

}  // namespace
