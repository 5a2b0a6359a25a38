// The tracing scene on the window shapes of real screens: the board, the letter stand and its
// arrows lie inside the window, and no side button or paint pot covers the paint area (or, on
// the shapes that are neither the design aspect nor 4:3, the board at all).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

struct Box {
    float x0, y0, x1, y1;
};

Box boxOf(const json& node) {
    const json& b = node.at("worldBox");
    const float x = b[0].get<float>(), y = b[1].get<float>();
    return {x, y, x + b[2].get<float>(), y + b[3].get<float>()};
}

// Overlap with some area; boxes that only touch do not count.
bool overlaps(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool inside(const Box& inner, float w, float h) {
    constexpr float kSlack = 0.01f;  // float rounding of the transforms
    return inner.x0 >= -kSlack && inner.y0 >= -kSlack && inner.x1 <= w + kSlack &&
           inner.y1 <= h + kSlack;
}

struct Shape {
    int width, height;
    bool mended;  // neither at least as wide as the design aspect nor 4:3
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

const Shape kShapes[] = {
    {1136, 640, false},  {1920, 1080, false}, {1280, 720, false},  {1366, 768, false},
    {2340, 1080, false}, {1024, 768, false},  {2048, 1536, false}, {1280, 960, false},
    {1600, 1200, false}, {1280, 800, true},   {1920, 1200, true},  {2560, 1600, true},
    {800, 480, true},    {1024, 600, true},   {2048, 1152, true},  {720, 1280, true},
};

class WindowFitTest : public TracingTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(WindowFitTest, TheBoardAndStandFitBesideTheButtons) {
    const Shape& s = GetParam();
    launch(s.width, s.height);
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Page 1 fills the row; page 5 hangs its two tiles elsewhere.
    for (int page : {1, 5}) {
        openLetter(1, page);
        // Over one whole swing of the tiles.
        for (int quarter = 0; quarter < 4; ++quarter) {
            SCOPED_TRACE("page " + std::to_string(page) + ", quarter " + std::to_string(quarter));
            wait(0.3);
            const json d = dump();
            const json& tree = d["scene"];
            auto box = [&](const std::string& name) {
                const json* n = headless_test::findNode(tree, name);
                EXPECT_NE(n, nullptr) << name;
                return n ? boxOf(*n) : Box{};
            };
            const Box board = box("traceBoard");
            const Box paint = box("paintArea");
            EXPECT_TRUE(inside(board, w, h)) << "board";
            for (const char* arrow : {"standPrevArrow", "standNextArrow"})
                EXPECT_TRUE(inside(box(arrow), w, h)) << arrow;
            for (int k = 1; k <= 6; ++k) {
                const json* t = headless_test::findNode(tree, tileName(k));
                ASSERT_NE(t, nullptr);
                if (!(*t)["visible"].get<bool>()) continue;
                EXPECT_TRUE(inside(boxOf(*t), w, h)) << tileName(k);
            }
            std::vector<std::string> buttons = {"backButton", "musicButton"};
            for (int i = 1; i <= 10; ++i) buttons.push_back(swatchName(i));
            for (const std::string& b : buttons) {
                EXPECT_FALSE(overlaps(box(b), paint)) << b << " covers the paint area";
                if (s.mended) {
                    EXPECT_FALSE(overlaps(box(b), board)) << b << " covers the board";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tracing_test
