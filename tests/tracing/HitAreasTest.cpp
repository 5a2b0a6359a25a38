// Controls a finger can hit on a small screen: each answers within an area grown invisibly
// around its picture to 9 mm where there is room, and no area reaches another control or the
// letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "game/scene_base/HitAreas.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

using scene_base::grownAreas;

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.minX() >= outer.minX() - 1e-3f && inner.maxX() <= outer.maxX() + 1e-3f &&
           inner.minY() >= outer.minY() - 1e-3f && inner.maxY() <= outer.maxY() + 1e-3f;
}

TEST(GrownAreas, GrowWhereThereIsRoomAndStopHalfwayOrAtAnObstacle) {
    struct Case {
        const char* what;
        std::vector<eng::Rect> pictures;
        std::vector<eng::Rect> obstacles;
        std::vector<eng::Rect> areas;
    };
    const Case cases[] = {
        {"alone: centred on the picture", {{10, 10, 20, 20}}, {}, {{0, 0, 40, 40}}},
        {"large enough already", {{0, 0, 50, 60}}, {}, {{0, 0, 50, 60}}},
        {"a neighbour to the right: halfway between",
         {{0, 0, 20, 20}, {30, 0, 20, 20}},
         {},
         {{-10, -10, 35, 40}, {25, -10, 35, 40}}},
        {"a neighbour above",
         {{0, 0, 20, 20}, {0, 30, 20, 20}},
         {},
         {{-10, -10, 40, 35}, {-10, 25, 40, 35}}},
        {"an obstacle to the left: up to its edge",
         {{20, 0, 20, 20}},
         {{0, -100, 15, 300}},
         {{15, -10, 35, 40}}},
        {"overlapping pictures keep their growth",
         {{0, 0, 20, 20}, {10, 0, 20, 20}},
         {},
         {{-10, -10, 40, 40}, {0, -10, 40, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> least(c.pictures.size(), 40);
        const std::vector<eng::Rect> got = grownAreas(c.pictures, least, c.obstacles);
        ASSERT_EQ(got.size(), c.areas.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].minX(), c.areas[i].minX()) << i;
            EXPECT_FLOAT_EQ(got[i].minY(), c.areas[i].minY()) << i;
            EXPECT_FLOAT_EQ(got[i].maxX(), c.areas[i].maxX()) << i;
            EXPECT_FLOAT_EQ(got[i].maxY(), c.areas[i].maxY()) << i;
        }
    }
}

// The tracing scene on a 640x360 phone at pixel ratio 2: every control's area holds its picture,
// is 9 mm across on each axis unless a neighbour or the letter stops it halfway or at its edge,
// and overlaps no other area and not the letter.
TEST_F(TracingTest, ControlAreasOnASmallPhone) {
    const float dpi = 320;
    const float nineMm = 9 * dpi / 25.4f;
    for (int page : {1, 5}) {
        SCOPED_TRACE("stand page " + std::to_string(page));
        launch(1280, 720, dpi);
        openLetter(page == 1 ? 1 : 25, page);
        std::vector<std::string> names = {"backButton", "musicButton", "standNextArrow",
                                          "standPrevArrow"};
        for (int i = 1; i <= 10; ++i) names.push_back(swatchName(i));
        for (int k = 1; k <= 6; ++k)
            if (find(tileName(k))->visible()) names.push_back(tileName(k));
        const eng::Rect letter = scene_base::windowBox(find("paintArea"));
        std::vector<eng::Rect> areas;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const eng::Rect area = scene()->controlArea(find(name));
            const eng::Rect picture = scene_base::windowBox(find(name));
            EXPECT_TRUE(inside(picture, area));
            EXPECT_FALSE(overlap(area, letter));
            areas.push_back(area);
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            SCOPED_TRACE(names[i]);
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(overlap(areas[i], areas[j])) << names[j];
            // Short of 9 mm on an axis only where one more pixel that way would meet another
            // area or the letter.
            const eng::Rect& a = areas[i];
            auto blocked = [&](const eng::Rect& wider) {
                if (overlap(wider, letter)) return true;
                for (std::size_t j = 0; j < areas.size(); ++j)
                    if (j != i && overlap(wider, areas[j])) return true;
                return false;
            };
            if (a.size.width < nineMm - 0.5f) {
                EXPECT_TRUE(blocked({a.minX() - 1, a.minY(), a.size.width + 2, a.size.height}))
                    << "width " << a.size.width << " of " << nineMm;
            }
            if (a.size.height < nineMm - 0.5f) {
                EXPECT_TRUE(blocked({a.minX(), a.minY() - 1, a.size.width, a.size.height + 2}))
                    << "height " << a.size.height << " of " << nineMm;
            }
        }
    }
}

// A tap just beside a picture, inside its grown area, acts as a tap on it: a pot picks its
// colour, the back button leaves. Without the screen's size nothing grows.
TEST_F(TracingTest, ATapBesideASmallControlReachesIt) {
    for (float dpi : {320.0f, 0.0f}) {
        SCOPED_TRACE("dpi " + std::to_string(dpi));
        launch(1280, 720, dpi);
        openLetter(1);
        const eng::Rect pot = scene_base::windowBox(find(swatchName(5)));
        const eng::Vec2 below{pot.minX() + pot.size.width / 2, pot.minY() - 4};
        runner->tap({below.x, 720 - below.y});
        waitFrames(2);
        EXPECT_EQ(effectsSince(0).empty() ? "" : effectsSince(0).back(),
                  dpi > 0 ? "orangeColor.mp3" : "");
        const eng::Rect back = scene_base::windowBox(find("backButton"));
        const eng::Vec2 above{back.minX() + back.size.width / 2, back.maxY() + 4};
        runner->tap({above.x, 720 - above.y});
        waitFrames(3);
        EXPECT_EQ(runningLayer(), dpi > 0 ? "MainMenu" : "Learn_Part2_Trace");
    }
}

}  // namespace
}  // namespace tracing_test
