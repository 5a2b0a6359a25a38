#pragma once
// A control's touch area by the size of the screen: the game launched in a window of 1280 x 720
// pixels at a screen density (or none), and a tap a few pixels outside a control's picture.
// A fixture over a folder's own fixture, which keeps its helpers:
//   class ArrowAreaTest : public headless_test::TouchAreaTest<LearningTest> {};
#include <string_view>

#include "support/HeadlessTest.h"

namespace headless_test {

template <class Base>
class TouchAreaTest : public Base {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // Where the tap lands outside the picture's box: under its middle, or right of its middle.
    enum class Side { Below, Right };

    // A fresh launch at kWidth x kHeight pixels, `dpi` window pixels an inch (0: unknown).
    void launchAtDpi(float dpi) {
        headless::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.dpi = dpi;
        o.assets = ABC_ASSET_DIR;
        o.quiet = true;
        this->start(o);
    }

    // Taps `gap` pixels beside the named node's picture (its worldBox) and runs two frames.
    void tapBeside(std::string_view name, Side side, float gap) {
        const json n = this->node(name);
        const json& box = n["worldBox"];
        const float x = box[0].get<float>(), y = box[1].get<float>();
        const float w = box[2].get<float>(), h = box[3].get<float>();
        const eng::Vec2 gl =
            side == Side::Below ? eng::Vec2{x + w / 2, y - gap} : eng::Vec2{x + w + gap, y + h / 2};
        this->tap(glToView(gl, kHeight));
        this->waitFrames(2);
    }
};

}  // namespace headless_test
