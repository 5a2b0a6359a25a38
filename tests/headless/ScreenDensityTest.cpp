// Each player's rule for the size of its pixels, and the headless runner's --dpi.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/runtime/Director.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/Runner.h"
#include "platform/shared/ScreenDensity.h"

namespace {

constexpr float kInch = 25.4f;

TEST(ScreenDensity, DesktopTakesSdlsDpiOr96) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        bool known;
        float dpi, drawablePerUnit, perMm;
    } cases[] = {
        {true, 141, 1, 141 / kInch},    // a laptop panel
        {true, 96, 2, 192 / kInch},     // a HiDPI window: two drawable pixels a unit
        {false, 0, 1, 96 / kInch},      // SDL cannot tell
        {true, 0, 1, 96 / kInch},       // nonsense values
        {true, 5000, 1, 96 / kInch},    //
        {true, nan, 1, 96 / kInch},     //
        {true, 120, 0, 120 / kInch},    // no drawable size yet
        {true, 120, nan, 120 / kInch},  //
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(shared::desktopPixelsPerMillimetre(c.known, c.dpi, c.drawablePerUnit),
                        c.perMm)
            << c.known << " " << c.dpi << " " << c.drawablePerUnit;
}

TEST(ScreenDensity, BrowserCountsCssPixelsTimesTheRatio) {
    const struct {
        bool touch;
        double ratio;
        float perMm;
    } cases[] = {
        {true, 2.625, 420 / kInch},  // a phone
        {true, 2, 320 / kInch},      //
        {true, 1, 160 / kInch},      // a tablet
        {false, 1, 96 / kInch},      // a desktop browser
        {false, 2, 192 / kInch},     //
        {true, 0, 160 / kInch},      // a ratio the browser did not give
        {true, -1, 160 / kInch},     //
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(shared::browserPixelsPerMillimetre(c.touch, c.ratio), c.perMm)
            << c.touch << " " << c.ratio;
}

TEST(ScreenDensity, HeadlessDpiReachesTheDirectorAndDefaultsToUnknown) {
    std::string error;
    auto cl = headless::parseCommandLine({"--dpi", "420"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_FLOAT_EQ(cl->options.dpi, 420);
    auto plain = headless::parseCommandLine({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FLOAT_EQ(plain->options.dpi, 0);

    for (float dpi : {420.0f, 0.0f}) {
        headless::Options o;
        o.dpi = dpi;
        o.quiet = true;
        headless::Runner runner(o);
        EXPECT_FLOAT_EQ(eng::director().pixelsPerMillimetre(), dpi / kInch) << dpi;
    }
}

}  // namespace
