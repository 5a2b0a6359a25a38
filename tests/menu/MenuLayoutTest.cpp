// Where the menu puts its sprites, from the dump, at several window sizes; and how its
// entrance, title and star animations move them.
#include <cmath>

#include "MenuFixture.h"

namespace menu_test {
namespace {

constexpr float kTol = 0.01f;

struct Placement {
    const char* node;
    float x, y;
    float scaleX, scaleY;
};

struct Window {
    int w, h;
    float minScale;
    std::vector<Placement> atLaunch;
    std::vector<Placement> settled;  // once the entrance is over (after 1 s)
};

// Expected pixels worked out by hand from the design points:
//   1136 x 640: the design itself.
//   1024 x 768 (tablet): ax 0.901408, ay 1.2, min 0.901408; centred x = x min, y = y min + 80.
//   1280 x 600 (wide):   ax 1.126761, ay 0.9375, min 0.9375; centred x = x min + 107.5, y = y min.
const Window kWindows[] = {
    {1136,
     640,
     1.0f,
     {
         {"menuBackground", 568, 320, 1, 1},
         {"likeButton", 1061, 581, 1, 1},
         {"moreButton", 88, 581, 1, 1},
         {"bookSprite", 567, 325, 1, 1},
         {"tracingButton", 436, 357, 0, 0},
         {"learningButton", 675, 350, 0, 0},
         {"titleSprite", 562, 447, 1, 1},
         {"starSprites[1]", 62, 453, 1, 1},
         {"starSprites[11]", 316, 371, 1, 1},
         {"starSprites[14]", 316, 371, 1, 1},
         {"starSprites[21]", 540, 116, 1, 1},
     },
     {
         {"tracingButton", 346, 200, 1, 1},
         {"learningButton", 799, 200, 1, 1},
     }},
    {1024,
     768,
     0.901408f,
     {
         {"menuBackground", 512, 384, 0.901408f, 1.2f},
         {"likeButton", 956.394f, 697.2f, 0.901408f, 0.901408f},
         {"moreButton", 79.324f, 697.2f, 0.901408f, 0.901408f},
         {"bookSprite", 511.099f, 372.958f, 0.901408f, 0.901408f},
         {"tracingButton", 393.014f, 401.803f, 0, 0},
         {"learningButton", 608.451f, 395.493f, 0, 0},
         {"titleSprite", 506.592f, 482.930f, 0.901408f, 0.901408f},
         {"starSprites[1]", 55.887f, 543.6f, 0.901408f, 0.901408f},
         {"starSprites[10]", 978.028f, 48.0f, 0.901408f, 0.901408f},
     },
     {
         {"tracingButton", 311.887f, 240, 0.901408f, 0.901408f},
         {"learningButton", 720.225f, 240, 0.901408f, 0.901408f},
     }},
    {1280,
     600,
     0.9375f,
     {
         {"menuBackground", 640, 300, 1.126761f, 0.9375f},
         {"likeButton", 1195.493f, 544.6875f, 0.9375f, 0.9375f},
         {"bookSprite", 639.0625f, 304.6875f, 0.9375f, 0.9375f},
         {"tracingButton", 516.25f, 334.6875f, 0, 0},
         {"titleSprite", 634.375f, 419.0625f, 0.9375f, 0.9375f},
     },
     {
         {"tracingButton", 389.859f, 187.5f, 0.9375f, 0.9375f},
         {"learningButton", 900.282f, 187.5f, 0.9375f, 0.9375f},
     }},
};

void expectPlaced(const json& n, const Placement& p) {
    SCOPED_TRACE(p.node);
    EXPECT_NEAR(n["x"].get<float>(), p.x, kTol);
    EXPECT_NEAR(n["y"].get<float>(), p.y, kTol);
    EXPECT_NEAR(n["scaleX"].get<float>(), p.scaleX, 1e-4f);
    EXPECT_NEAR(n["scaleY"].get<float>(), p.scaleY, 1e-4f);
}

using MenuLayoutTest = MenuTest;

TEST_F(MenuLayoutTest, PlacesSpritesAtEachWindowSize) {
    for (const Window& win : kWindows) {
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
        launchAt(win.w, win.h);
        for (const Placement& p : win.atLaunch) expectPlaced(node(p.node), p);
        wait(1.5);
        for (const Placement& p : win.settled) expectPlaced(node(p.node), p);
    }
}

TEST_F(MenuLayoutTest, TabletWindowsRaiseTheCentredDesignBy80Pixels) {
    struct Case {
        int w, h;
        float lift;
    };
    const Case cases[] = {
        {1024, 768, 80}, {2048, 1536, 80}, {1024, 600, 80},  {1280, 768, 80},
        {1136, 640, 0},  {1280, 600, 0},   {2048, 1152, 80}, {1920, 1080, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        launchAt(c.w, c.h);
        const float minScale = std::min(c.w / 1136.0f, c.h / 640.0f);
        EXPECT_NEAR(node("bookSprite")["y"].get<float>(), 325 * minScale + c.lift, kTol);
        EXPECT_NEAR(node("titleSprite")["y"].get<float>(), 447 * minScale + c.lift, kTol);
        // The corner buttons follow the window, not the centred design.
        EXPECT_NEAR(node("likeButton")["y"].get<float>(), 581 * c.h / 640.0f, kTol);
    }
}

TEST_F(MenuLayoutTest, BuildsTheLayerInOrderWithItsPicturesAtZOrderZero) {
    const json d = dump();
    const json& layer = d["scene"]["children"].at(0);
    EXPECT_EQ(layer["type"], "MainMenu");
    std::vector<std::string> names, files;
    for (const json& child : layer["children"]) {
        names.push_back(child["name"]);
        files.push_back(child["file"]);
        EXPECT_EQ(child["z"], 0) << child["name"];
        EXPECT_EQ(child["tag"], -1) << child["name"];
    }
    std::vector<std::string> wantNames = {"menuBackground", "likeButton",    "moreButton",
                                          "bookSprite",     "tracingButton", "learningButton",
                                          "titleSprite"};
    std::vector<std::string> wantFiles = {
        "Splash_BG.png",      "Spl_BT_Like.png",     "Spl_BT_MOre.png", "Spl_Book.png",
        "Spl_BT_Tracing.png", "Spl_BT_Learning.png", "Title.png"};
    for (int k = 1; k <= 21; ++k) {
        wantNames.push_back("starSprites[" + std::to_string(k) + "]");
        wantFiles.push_back("Star_2.png");
    }
    EXPECT_EQ(names, wantNames);
    EXPECT_EQ(files, wantFiles);
}

// Frames after launch until an action has run for `seconds` (its first step, elapsed 0, is in
// the first frame).
int framesFor(double seconds) {
    return 1 + static_cast<int>(std::lround(seconds * 60));
}

TEST_F(MenuLayoutTest, BigButtonsGrowBounceAndPulse) {
    struct Step {
        double t;
        float scale;  // x minScale
    };
    // Growth to 1 by 0.5 s, bounce to 0.85 at 0.75 s and back by 1 s; then every 6 s a pulse
    // that reaches 0.85 at 5.5 s and 1 at 6 s.
    const Step steps[] = {{0.25, 0.5f}, {0.5, 1},     {0.75, 0.85f}, {1.0, 1},
                          {5.0, 1},     {5.5, 0.85f}, {6.0, 1},      {11.5, 0.85f}};
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("t=" + std::to_string(s.t));
        waitFrames(framesFor(s.t) - done);
        done = framesFor(s.t);
        for (const char* name : {"tracingButton", "learningButton"}) {
            const json n = node(name);
            EXPECT_NEAR(n["scaleX"].get<float>(), s.scale, 1e-3f) << name;
            EXPECT_NEAR(n["scaleY"].get<float>(), s.scale, 1e-3f) << name;
        }
    }
}

TEST_F(MenuLayoutTest, BigButtonsFlyFromTheBookToTheirPlaces) {
    // Halfway at 0.25 s (at 1136 x 640 the start and end points are the design points).
    waitFrames(framesFor(0.25));
    const json t = node("tracingButton"), l = node("learningButton");
    EXPECT_NEAR(t["x"].get<float>(), (436 + 346) / 2.0f, kTol);
    EXPECT_NEAR(t["y"].get<float>(), (357 + 200) / 2.0f, kTol);
    EXPECT_NEAR(l["x"].get<float>(), (675 + 799) / 2.0f, kTol);
    EXPECT_NEAR(l["y"].get<float>(), (350 + 200) / 2.0f, kTol);
}

TEST_F(MenuLayoutTest, TitleSwaysAndStarsTwinkle) {
    struct Step {
        double t;
        float titleX, titleY;  // x minScale
        float star17Scale;     // star 17 turns for 1 s, then shrinks for 1 s
        float star17Rotation;
    };
    const Step steps[] = {
        {0.75, 1.0f, 0.975f, 1.0f, 135},    {1.5, 1.0f, 0.95f, 0.5f, 180},
        {2.0, 0.9833f, 0.9667f, 0.0f, 180}, {3.0, 0.95f, 1.0f, 1.0f, 360},
        {3.25, 0.95f, 1.0f, 0.75f, 360},    {4.75, 1.0f, 1.0f, 0.75f, 495},
    };
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("t=" + std::to_string(s.t));
        waitFrames(framesFor(s.t) - done);
        done = framesFor(s.t);
        const json title = node("titleSprite"), star = node("starSprites[17]");
        EXPECT_NEAR(title["scaleX"].get<float>(), s.titleX, 1e-3f);
        EXPECT_NEAR(title["scaleY"].get<float>(), s.titleY, 1e-3f);
        EXPECT_NEAR(star["scaleX"].get<float>(), s.star17Scale, 1e-3f);
        EXPECT_NEAR(std::fmod(star["rotation"].get<float>(), 720.0f), s.star17Rotation, 0.01f);
    }
}

TEST_F(MenuLayoutTest, StarsStandWhereTheTableSaysAndTurnAtTheirOwnPace) {
    struct Star {
        float x, y, seconds;
    };
    const Star stars[21] = {
        {62, 453, 0.9f},  {1019, 527, 0.7f}, {210, 599, 0.5f},  {544, 437, 0.2f}, {803, 615, 0.9f},
        {122, 294, 0.5f}, {524, 595, 0.9f},  {1107, 445, 0.9f}, {777, 381, 0.2f}, {1085, 40, 0.3f},
        {316, 371, 0.4f}, {595, 274, 0.9f},  {1045, 355, 0.6f}, {316, 371, 0.7f}, {1107, 268, 0.9f},
        {837, 527, 0.1f}, {300, 94, 1.0f},   {30, 160, 0.7f},   {112, 32, 0.9f},  {194, 389, 0.4f},
        {540, 116, 0.8f},
    };
    // 0.1 s in, every star is still in its first half-turn of `seconds`: 18 / seconds degrees.
    waitFrames(framesFor(0.1));
    for (int k = 1; k <= 21; ++k) {
        const Star& s = stars[k - 1];
        const json n = node("starSprites[" + std::to_string(k) + "]");
        SCOPED_TRACE(k);
        EXPECT_NEAR(n["x"].get<float>(), s.x, kTol);
        EXPECT_NEAR(n["y"].get<float>(), s.y, kTol);
        EXPECT_NEAR(n["rotation"].get<float>(), 18.0f / s.seconds, 0.01f);
    }
}

}  // namespace
}  // namespace menu_test
