// Tracing on phones and tablets, where the board is a few centimetres tall: the start target and
// careful tracing's tolerances are sized in millimetres of the screen, and every letter waits
// for a press on its own start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/app/StoredSettings.h"
#include "game/tracing/CarefulTrace.h"
#include "game/tracing/LetterPaths.h"
#include "tracing/HandStrokes.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

// A screen as the browser gives it: CSS pixels at 160 an inch times the device pixel ratio.
struct Shape {
    const char* name;
    int width, height;  // window pixels
    float dpi;          // window pixels per inch
};
constexpr Shape kPhone{"phone 915x412@2.625", 2402, 1082, 420};
constexpr Shape kSmallPhone{"phone 640x360@2", 1280, 720, 320};
constexpr Shape kTablet{"tablet 1280x800", 1280, 800, 160};
constexpr Shape kShapes[] = {kPhone, kSmallPhone, kTablet};

class PhoneShapesTest : public TracingTest {
protected:
    void launchOn(const Shape& s) { launch(s.width, s.height, s.dpi); }
    // View pixels for `mm` millimetres of the screen.
    float pixels(const Shape& s, float mm) const { return mm * s.dpi / 25.4f; }

    // A press at view point `down`, then a drag through checkpoints 1 and 2 of letter n.
    void pressAndTrace(int n, eng::Vec2 down) {
        runner->down({down});
        runner->frame();
        for (int k = 1; k <= 2; ++k) {
            const eng::Vec2 to = boardToView(pointOf(n, k));
            const eng::Vec2 from = k == 1 ? down : boardToView(pointOf(n, 1));
            for (int i = 1; i <= 12; ++i) {
                runner->move({from + (to - from) * (static_cast<float>(i) / 12)});
                runner->frame();
            }
        }
        runner->up({boardToView(pointOf(n, 2))});
        runner->frame();
    }
};

// A press 4.5 mm off the dot, in any of eight directions, starts the trace on every shape.
TEST_F(PhoneShapesTest, APressBesideTheDotStarts) {
    for (const Shape& shape : kShapes) {
        launchOn(shape);
        for (int letter : {3, 12, 20}) {  // C, L, T
            for (int d = 0; d < 8; ++d) {
                SCOPED_TRACE(std::string(shape.name) + " letter " + std::to_string(letter) +
                             " direction " + std::to_string(d * 45));
                openLetter(letter);
                const float a = static_cast<float>(d) * kPi / 4;
                const eng::Vec2 dot = boardToView(pointOf(letter, 1));
                const float off = pixels(shape, 4.5f);
                pressAndTrace(letter, {dot.x + off * std::cos(a), dot.y + off * std::sin(a)});
                EXPECT_EQ(opacityOf(1), kReached);
                EXPECT_FALSE(stamps().empty());
            }
        }
    }
}

// I, J and O begin above or beside their first checkpoint: a press where the stroke itself
// begins starts the trace, on the phones and on the unmeasured window as well.
TEST_F(PhoneShapesTest, APressWhereTheStrokeBeginsStarts) {
    std::vector<Shape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.push_back({"1136x640, screen unknown", 1136, 640, 0});
    for (const Shape& shape : shapes) {
        launchOn(shape);
        for (int letter : {9, 10, 15}) {
            SCOPED_TRACE(std::string(shape.name) + " letter " + std::to_string(letter));
            openLetter(letter);
            const tracing::LetterPaths* paths = tracing::letterPaths(letter);
            ASSERT_NE(paths, nullptr);
            const tracing::StrokeLine& first = paths->strokes[paths->checkpoints[0].stroke];
            pressAndTrace(letter, boardToView(first.points[0]));
            EXPECT_EQ(opacityOf(1), kReached);
        }
    }
}

// Every letter waits for a press on its own start, however it came onto the board: a press
// 15 mm from B's dot does nothing on a fresh B, nor on a B picked after A was started.
TEST_F(PhoneShapesTest, ThePickedLetterWaitsForItsOwnStart) {
    launchOn(kPhone);
    const eng::Vec2 away{pixels(kPhone, 15), 0};
    struct Way {
        const char* what;
        bool afterA;
    };
    for (const Way& way : {Way{"fresh", false}, Way{"picked after A", true}}) {
        SCOPED_TRACE(way.what);
        if (way.afterA) {
            openLetter(1, 1);
            traceThrough(1, 2);
            ASSERT_EQ(opacityOf(2), kReached) << "A was started";
            tapName(tileName(2));
            waitFrames(2);
            ASSERT_EQ(Tool_Index, 2);
        } else {
            openLetter(2);
        }
        const eng::Vec2 press = boardToView(pointOf(2, 1)) + away;
        runner->down({press});
        runner->frame();
        for (int i = 1; i <= 10; ++i) {
            runner->move({press + eng::Vec2{0, 4.0f * static_cast<float>(i)}});
            runner->frame();
        }
        runner->up({press});
        runner->frame();
        EXPECT_TRUE(stamps().empty()) << "the press far from the dot started a trace";
        // On the dot it starts.
        pressAndTrace(2, boardToView(pointOf(2, 1)));
        EXPECT_EQ(opacityOf(1), kReached);
    }
}

// Careful tracing's tolerance is millimetres of the screen (Careful 5, Strict 3), never less
// than the board units it had before (40, 25). A finger that starts on L's dot, takes the
// small first checkpoint and then keeps a constant distance beside the stem reaches the stem's
// other checkpoints only within the tolerance.
TEST_F(PhoneShapesTest, CarefulTolerancesAreMillimetres) {
    struct Case {
        Shape shape;
        int setting;
        float besideMm;
        bool reaches;
    };
    const Case cases[] = {
        // The phones: 5 and 3 mm (today's units were 3.9 and 2.4 mm there).
        {kPhone, 2, 4.5f, true},
        {kPhone, 2, 5.5f, false},
        {kPhone, 3, 2.7f, true},
        {kPhone, 3, 3.5f, false},
        {kSmallPhone, 2, 4.5f, true},
        {kSmallPhone, 3, 2.7f, true},
        {kSmallPhone, 3, 3.5f, false},
        // The tablet: the units (6.8 and 4.2 mm there) are wider than 5 and 3 mm.
        {kTablet, 2, 5.5f, true},
        {kTablet, 2, 8.0f, false},
        {kTablet, 3, 3.5f, true},
        {kTablet, 3, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape.name) + " setting " + std::to_string(c.setting) +
                     " beside " + std::to_string(c.besideMm) + " mm");
        launchOn(c.shape);
        eng::director().settings().setInt(stored::kCarefulTracing.name, c.setting);
        openLetter(12);  // L: the stem is checkpoints 1 to 5, straight down
        const eng::Vec2 dot = boardToView(pointOf(12, 1));
        const eng::Vec2 beside{pixels(c.shape, c.besideMm), 0};
        const eng::Vec2 onStem = boardToView(pointOf(12, 1) + eng::Vec2{0, -20});
        const eng::Vec2 bottom = boardToView(pointOf(12, 5)) + beside;
        std::vector<eng::Vec2> path;
        for (int i = 1; i <= 5; ++i) path.push_back(dot + (onStem - dot) * (i / 5.0f));
        for (int i = 1; i <= 10; ++i) path.push_back(onStem + beside * (i / 10.0f));
        for (int i = 1; i <= 60; ++i)
            path.push_back(onStem + beside + (bottom - onStem - beside) * (i / 60.0f));
        runner->down({dot});
        runner->frame();
        for (const eng::Vec2& p : path) {
            runner->move({p});
            runner->frame();
        }
        runner->up({bottom});
        runner->frame();
        ASSERT_EQ(opacityOf(1), kReached);
        EXPECT_EQ(opacityOf(5) == kReached, c.reaches);
    }
}

TEST(CarefulToleranceInMillimetres, NeverBelowTheUnits) {
    using tracing::CarefulTrace;
    const struct {
        int setting;
        float unitsPerMm;
        float tolerance;
    } cases[] = {
        {1, 10, 80}, {2, 10, 50}, {3, 10, 30},  // a phone: 8, 5, 3 mm
        {1, 5, 60},  {2, 5, 40},  {3, 5, 25},   // a large screen: the units
        {1, 0, 60},  {3, 0, 25},                // the screen unknown
        {0, 10, 0},  {4, 10, 0},  {-1, 10, 0},  // off
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CarefulTrace::toleranceFor(c.setting, c.unitsPerMm), c.tolerance)
            << "setting " << c.setting << " at " << c.unitsPerMm;
}

}  // namespace
}  // namespace tracing_test
