// The OpenGL renderer, drawing into a real (virtual-display) window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "GlTestWindow.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "platform/shared/QuadProgram.h"

namespace {

using desktop_test::GlTestWindow;
using desktop_test::Rgba;

constexpr float kPi = 3.14159265f;

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = new GlTestWindow();
        openError = window->open();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(openError, "") << "the renderer tests need a GL window";
        eng::Director::reset();
        eng::director().setWinSize({float(GlTestWindow::kWidth), float(GlTestWindow::kHeight)});
        eng::director().assets().setRoot(ABC_ASSET_DIR);
        eng::director().diagnostics().setQuiet(true);
        renderer = std::make_unique<shared::Renderer>(window->gl());
        std::string error;
        ASSERT_TRUE(renderer->init(&error)) << error;
    }
    void TearDown() override {
        renderer.reset();
        for (eng::Ref* r : held) r->release();
        held.clear();
        eng::ReleasePool::instance().drain();
        eng::Director::reset();
    }

    // A texture from rows of RGBA pixels, top row first; kept for the test.
    eng::Texture* texture(int w, int h, std::vector<uint8_t> rgba) {
        eng::Texture* t = eng::Texture::create("test", w, h, std::move(rgba));
        t->retain();
        held.push_back(t);
        return t;
    }
    // A full-view opaque quad of one colour.
    eng::DrawItem fill(uint8_t r, uint8_t g, uint8_t b) {
        eng::DrawItem d;
        d.texture = texture(1, 1, {r, g, b, 255});
        d.world = eng::Affine::scaling(GlTestWindow::kWidth, GlTestWindow::kHeight);
        d.width = d.height = 1;
        return d;
    }
    template <class N>
    N* keep(N* node) {
        node->retain();
        held.push_back(node);
        return node;
    }

    // Draws `list` with `r` as onto a drawable that kept what `r` showed last (`shown`, as
    // read back; empty at first), though the test's other renderers drew there in between:
    // that is put back first, with a renderer of its own. Returns this frame, read back.
    std::vector<uint8_t> drawOnKeptDrawable(shared::Renderer& r, const eng::DrawList& list,
                                            std::vector<uint8_t> shown) {
        if (!shown.empty()) {
            if (!restorer) {
                restorer = std::make_unique<shared::Renderer>(window->gl());
                std::string error;
                EXPECT_TRUE(restorer->init(&error)) << error;
                restorer->setBaking(false);
            }
            for (std::size_t i = 3; i < shown.size(); i += 4) shown[i] = 255;
            eng::Texture* picture =
                eng::Texture::create("shown", GlTestWindow::kWidth, GlTestWindow::kHeight, shown);
            picture->retain();
            eng::DrawItem d;
            d.texture = picture;
            d.width = float(GlTestWindow::kWidth);
            d.height = float(GlTestWindow::kHeight);
            const std::vector<uint8_t> back = window->draw(*restorer, {d});
            picture->release();
            for (std::size_t i = 0; i < back.size(); ++i)
                if (i % 4 != 3 && back[i] != shown[i]) {
                    ADD_FAILURE() << "the last frame was not put back exactly";
                    break;
                }
        }
        return window->draw(r, list);
    }

    static inline GlTestWindow* window = nullptr;
    static inline std::string openError;
    std::unique_ptr<shared::Renderer> renderer, restorer;
    std::vector<eng::Ref*> held;
};

void expectNear(Rgba got, Rgba want, int tolerance, const std::string& where) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance)
        << where << ": red " << got.r << " vs " << want.r;
    EXPECT_LE(std::abs(got.g - want.g), tolerance)
        << where << ": green " << got.g << " vs " << want.g;
    EXPECT_LE(std::abs(got.b - want.b), tolerance)
        << where << ": blue " << got.b << " vs " << want.b;
}

TEST_F(RendererTest, QuadsAreTintedFadedMirroredRotatedAndScaled) {
    // An 8x8 picture in four colours: red, green in the top half; blue, white below.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool top = y < 4, left = x < 4;
            const uint8_t r = (top && left) || (!top && !left) ? 255 : 0;
            const uint8_t g = (top && !left) || (!top && !left) ? 255 : 0;
            const uint8_t b = !top ? 255 : 0;
            rgba.insert(rgba.end(), {r, g, b, 255});
        }
    }
    eng::Texture* quads = texture(8, 8, rgba);
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // The picture drawn 40x40 (scale 5) centred on (70, 70): quadrant centres at +-10.
    auto centred = [](float sx, float sy, float clockwiseDegrees) {
        return eng::Affine::translation(70, 70) *
               eng::Affine::rotation(-clockwiseDegrees * kPi / 180) * eng::Affine::scaling(sx, sy) *
               eng::Affine::translation(-4, -4);
    };
    struct Case {
        const char* what;
        eng::Affine world;
        eng::Color3B color;
        uint8_t opacity;
        bool flipped;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
        float qx, qy;  // quadrant centre offsets from (70, 70)
    } cases[] = {
        {"plain", centred(5, 5, 0), {255, 255, 255}, 255, false, red, green, blue, white, 10, 10},
        {"mirrored", centred(5, 5, 0), {255, 255, 255}, 255, true, green, red, white, blue, 10, 10},
        {"tinted red", centred(5, 5, 0), {255, 0, 0}, 255, false, red, black, black, red, 10, 10},
        {"half opacity",
         centred(5, 5, 0),
         {255, 255, 255},
         128,
         false,
         {128, 0, 0, 255},
         {0, 128, 0, 255},
         {0, 0, 128, 255},
         {128, 128, 128, 255},
         10,
         10},
        {"turned 90 clockwise",
         centred(5, 5, 90),
         {255, 255, 255},
         255,
         false,
         blue,
         red,
         white,
         green,
         10,
         10},
        {"scaled per axis",
         centred(7.5f, 2.5f, 0),
         {255, 255, 255},
         255,
         false,
         red,
         green,
         blue,
         white,
         15,
         5},
    };
    for (const Case& c : cases) {
        eng::DrawItem d;
        d.texture = quads;
        d.world = c.world;
        d.width = d.height = 8;
        d.color = c.color;
        d.opacity = c.opacity;
        d.flippedX = c.flipped;
        const std::vector<uint8_t> px = window->draw(*renderer, {d});
        const int l = int(70 - c.qx), r = int(70 + c.qx), t = int(70 + c.qy), b = int(70 - c.qy);
        expectNear(GlTestWindow::at(px, l, t), c.topLeft, 2, std::string(c.what) + " top left");
        expectNear(GlTestWindow::at(px, r, t), c.topRight, 2, std::string(c.what) + " top right");
        expectNear(GlTestWindow::at(px, l, b), c.bottomLeft, 2,
                   std::string(c.what) + " bottom left");
        expectNear(GlTestWindow::at(px, r, b), c.bottomRight, 2,
                   std::string(c.what) + " bottom right");
        expectNear(GlTestWindow::at(px, 70, 120), black, 0, std::string(c.what) + " outside");
    }
}

// A program that cannot be built says which step failed (the first shader that does not
// compile, else the link), with the driver's message.
TEST_F(RendererTest, AShaderThatFailsIsNamedWithTheDriversMessage) {
    const char* goodVertex =
        "attribute vec2 aPosition;\nvoid main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
    const char* goodFragment = "void main() { gl_FragColor = vec4(1.0); }\n";
    const char* broken = "void main() { this is not a shader }\n";
    // Links alone fail: the fragment shader reads a varying the vertex shader never writes.
    const char* unfedFragment =
        "varying vec4 vMissing;\nvoid main() { gl_FragColor = vMissing; }\n";
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* prefix;  // empty: it builds
    } cases[] = {
        {broken, goodFragment, "shader does not compile: "},
        {goodVertex, broken, "shader does not compile: "},
        {broken, broken, "shader does not compile: "},
        {goodVertex, unfedFragment, "shader program does not link: "},
        {goodVertex, goodFragment, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vertex) + " / " + c.fragment);
        shared::QuadProgram program(window->gl(), c.vertex, c.fragment);
        std::string error;
        const bool built = program.build(&error);
        EXPECT_EQ(built, *c.prefix == '\0');
        if (*c.prefix) {
            EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
        } else {
            EXPECT_EQ(error, "");
        }
    }
    // The renderer's own program still draws after the failed ones were made and let go.
    const std::vector<uint8_t> px = window->draw(*renderer, {fill(40, 200, 90)});
    expectNear(GlTestWindow::at(px, 60, 60), {40, 200, 90, 255}, 1, "a fill after them");
}

TEST_F(RendererTest, StraightAlphaPicturesBlendWithoutDarkFringes) {
    // Opaque white next to fully transparent black, magnified 30 times: filtering mixes the
    // two. Over white, every pixel must stay white (straight-alpha blending would darken the
    // edge toward the transparent pixel's black).
    eng::DrawItem edge;
    edge.texture = texture(2, 1, {255, 255, 255, 255, 0, 0, 0, 0});
    edge.world = eng::Affine::translation(20, 20) * eng::Affine::scaling(30, 30);
    edge.width = 2;
    edge.height = 1;
    // Half-transparent red over white gives pink, not dark red.
    eng::DrawItem half;
    half.texture = texture(1, 1, {255, 0, 0, 128});
    half.world = eng::Affine::translation(120, 20) * eng::Affine::scaling(20, 20);
    half.width = half.height = 1;

    const std::vector<uint8_t> px = window->draw(*renderer, {fill(255, 255, 255), edge, half});
    int darkest = 255;
    for (int x = 20; x < 80; ++x) {
        const Rgba p = GlTestWindow::at(px, x, 35);
        darkest = std::min({darkest, p.r, p.g, p.b});
    }
    EXPECT_GE(darkest, 253) << "a dark fringe where the picture fades out";
    expectNear(GlTestWindow::at(px, 130, 30), {255, 127, 127, 255}, 2, "half red over white");
}

TEST_F(RendererTest, AdditiveItemsAddTheirLightAndOthersStillCoverWhatIsBelow) {
    // Half-transparent red over a mid grey: additive brightens the grey's red channel and
    // keeps its green and blue; "over" mixes the two. An opaque item after the additive one
    // covers again, so the blending goes back to "over".
    auto quad = [&](uint8_t r, uint8_t g, uint8_t b, uint8_t a, float x, bool additive) {
        eng::DrawItem d;
        d.texture = texture(1, 1, {r, g, b, a});
        d.world = eng::Affine::translation(x, 20) * eng::Affine::scaling(20, 20);
        d.width = d.height = 1;
        d.additive = additive;
        return d;
    };
    const std::vector<uint8_t> px =
        window->draw(*renderer, {fill(100, 100, 100), quad(255, 0, 0, 128, 20, true),
                                 quad(255, 0, 0, 128, 60, false), quad(0, 0, 255, 255, 100, true),
                                 quad(0, 255, 0, 255, 100, false)});
    expectNear(GlTestWindow::at(px, 30, 30), {228, 100, 100, 255}, 3, "additive");
    expectNear(GlTestWindow::at(px, 70, 30), {178, 50, 50, 255}, 3, "over");
    expectNear(GlTestWindow::at(px, 110, 30), {0, 255, 0, 255}, 2, "over after additive");
    EXPECT_EQ(renderer->lastFrame().quads, 5u);
}

TEST_F(RendererTest, ConsecutiveSpritesSharingAPictureGoOutInOneCall) {
    eng::Texture* a = texture(1, 1, {255, 0, 0, 255});
    eng::Texture* b = texture(1, 1, {0, 255, 0, 255});
    eng::DrawList list;
    auto add = [&](eng::Texture* t, int n) {
        for (int i = 0; i < n; ++i) {
            eng::DrawItem d;
            d.texture = t;
            d.world = eng::Affine::translation(float(i), 0);
            d.width = d.height = 1;
            list.push_back(d);
        }
    };
    add(a, 300);
    add(b, 1);
    add(a, 20000);  // more than one call can hold
    window->draw(*renderer, list);
    EXPECT_EQ(renderer->lastFrame().quads, 20301u);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 4u);  // 300 | 1 | 16384 + 3616
}

TEST_F(RendererTest, ALabelIsUploadedOncePerText) {
    eng::Label* label = keep(eng::Label::create("A", "Arial Bold.ttf", 40));
    ASSERT_NE(label->texture(), nullptr);
    label->setPosition(120, 80);
    auto frame = [&] {
        eng::DrawList list;
        label->visit(list, eng::Affine::identity());
        window->draw(*renderer, list);
    };
    const uint64_t before = renderer->textures().uploads();
    frame();
    frame();
    frame();
    EXPECT_EQ(renderer->textures().uploads(), before + 1);
    label->setText("B");
    frame();
    frame();
    EXPECT_EQ(renderer->textures().uploads(), before + 2);
    label->setText("B");
    frame();
    EXPECT_EQ(renderer->textures().uploads(), before + 2);
}

// Main memory holds no second copy of an uploaded picture: a picture from a file hands its
// pixels to the GPU and is decoded again if its GPU copy was freed; text keeps its pixels.
TEST_F(RendererTest, UploadedPicturesKeepNoPixelsAndAreDecodedAgainWhenNeeded) {
    eng::Sprite* face = keep(eng::Sprite::create("Face5.png"));
    face->setPosition(120, 80);
    eng::Label* label = keep(eng::Label::create("A", "Arial Bold.ttf", 40));
    label->setPosition(40, 40);
    eng::DrawList list;
    face->visit(list, eng::Affine::identity());
    label->visit(list, eng::Affine::identity());
    const std::vector<uint8_t> first = window->draw(*renderer, list);
    EXPECT_TRUE(face->texture()->pixels().empty());
    EXPECT_FALSE(label->texture()->pixels().empty());

    for (uint64_t i = 0; i <= shared::Renderer::kKeepUnusedFrames; ++i)
        window->draw(*renderer, eng::DrawList{});
    EXPECT_EQ(renderer->textures().size(), 0u) << "unused GPU copies are freed";
    const uint64_t uploads = renderer->textures().uploads();
    EXPECT_EQ(window->draw(*renderer, list), first) << "decoded again, drawn the same";
    EXPECT_EQ(renderer->textures().uploads(), uploads + 2);
    EXPECT_FALSE(label->texture()->pixels().empty());
}

// Grey pictures (the dotted guides, the white board, text) go up in one or two channels. Over
// a coloured picture, scaled, turned, tinted, faded and added, they must draw the very pixels
// their RGBA copies draw.
TEST_F(RendererTest, GreyPicturesInFewerChannelsDrawTheSamePixels) {
    eng::TextureCache& cache = eng::director().textures();
    eng::Texture* background = cache.get("PlayArea_BG.jpg");
    eng::Texture* dotted = cache.get("Doted_1.png");  // greys with soft edges
    eng::Texture* board = cache.get("Trace_BG.png");  // white where the letter can be
    eng::Label* label = keep(eng::Label::create("Ag", "Arial Bold.ttf", 37));
    // Opaque greys, three texels wide: luminance alone.
    eng::Texture* greys = texture(3, 2, {0,   0,   0,   255, 90, 90, 90, 255, 255, 255, 255, 255,
                                         200, 200, 200, 255, 17, 17, 17, 255, 128, 128, 128, 255});
    const eng::Texture* text = label->texture();
    auto item = [](const eng::Texture* t, eng::Affine world, eng::Color3B color, uint8_t opacity,
                   bool additive = false) {
        eng::DrawItem d;
        d.texture = t;
        d.world = world;
        d.width = float(t->width());
        d.height = float(t->height());
        d.color = color;
        d.opacity = opacity;
        d.additive = additive;
        return d;
    };
    using A = eng::Affine;
    const eng::Color3B white{255, 255, 255};
    const eng::DrawList list = {
        item(background, A::scaling(240.0f / 1136, 160.0f / 640), white, 255),
        item(board, A::translation(3.5f, 7.25f) * A::scaling(0.31f, 0.29f), white, 230),
        item(dotted, A::translation(120, -40) * A::rotation(0.4f) * A::scaling(0.37f, 0.41f),
             {200, 120, 40}, 180),
        item(dotted, A::translation(-30, 20) * A::scaling(0.5f, 0.5f), white, 255, true),
        item(text, A::translation(150.3f, 90.6f) * A::rotation(-0.2f) * A::scaling(1.3f, 1.3f),
             {10, 250, 128}, 255),
        item(greys, A::translation(20, 100) * A::scaling(19.7f, 21.3f), {255, 200, 90}, 200),
    };
    const std::vector<uint8_t> few = window->draw(*renderer, list);

    shared::Renderer rgba(window->gl());
    std::string error;
    ASSERT_TRUE(rgba.init(&error)) << error;
    rgba.textures().setGreyFormats(false);
    EXPECT_EQ(window->draw(rgba, list), few);

    // A copy holds the picture's shown box.
    auto texels = [](const eng::Texture* t) {
        return std::size_t(t->shownBox().w) * std::size_t(t->shownBox().h);
    };
    const std::size_t all =
        texels(background) + texels(board) + texels(dotted) + texels(text) + texels(greys);
    EXPECT_EQ(rgba.textures().bytes(), 4 * all);
    EXPECT_EQ(renderer->textures().bytes(),
              4 * texels(background) + 2 * (texels(board) + texels(dotted) + texels(text)) +
                  texels(greys));
}

// A picture only the texture cache holds can be drawn again only by a node asking the cache
// anew: its GPU copy goes after a few unused frames, one a node holds waits the full while.
TEST_F(RendererTest, APictureOnlyTheCacheHoldsLetsGoOfItsGpuCopySooner) {
    eng::Sprite* held = keep(eng::Sprite::create("Face5.png"));
    held->setPosition(120, 80);
    eng::DrawItem cached;
    cached.texture = eng::director().textures().get("BT_Next.png");  // the cache's reference only
    cached.world = eng::Affine::translation(30, 30);
    cached.width = float(cached.texture->width());
    cached.height = float(cached.texture->height());
    eng::ReleasePool::instance().drain();  // as at the end of every frame
    eng::DrawList list{cached};
    held->visit(list, eng::Affine::identity());
    const std::vector<uint8_t> first = window->draw(*renderer, list);
    ASSERT_EQ(renderer->textures().size(), 2u);
    for (uint64_t i = 0; i < shared::GpuTextures::kLetGoFrames; ++i)
        window->draw(*renderer, eng::DrawList{});
    EXPECT_EQ(renderer->textures().size(), 2u) << "not before the few frames";
    window->draw(*renderer, eng::DrawList{});
    EXPECT_EQ(renderer->textures().size(), 1u) << "the node's picture stays";
    const uint64_t uploads = renderer->textures().uploads();
    EXPECT_EQ(window->draw(*renderer, list), first) << "decoded again, drawn the same";
    EXPECT_EQ(renderer->textures().uploads(), uploads + 1);
}

// Pictures come in one at a time. Before the cache decodes one, the GPU copies nothing will
// draw again go: at once a picture only the cache holds (the last letter's), and, once the
// cache is emptied for a new scene, one a single node of the old scene holds. A picture held
// twice keeps its copy, and so does text (it cannot be decoded again); a copy freed too soon
// is decoded again. A picture just decoded goes up at once and keeps no pixels; until it is
// drawn its copy stays, however long, as its pixels did.
TEST_F(RendererTest, PicturesGoUpAsTheyAreDecodedAndCopiesNothingWillDrawGoFirst) {
    struct Case {
        const char* picture;
        int nodes;  // nodes holding it besides the cache
        bool freedWhileTheSceneRuns, freedOnceTheCacheIsEmptied;
    };
    const Case cases[] = {
        {"BT_Next.png", 0, true, true},
        {"Face5.png", 1, false, true},
        {"BT_Home.png", 2, false, false},
    };
    eng::TextureCache& cache = eng::director().textures();
    eng::DrawList list;
    for (const Case& c : cases) {
        if (c.nodes == 0) {
            eng::DrawItem& d = list.emplace_back();
            d.texture = cache.get(c.picture);
            d.world = eng::Affine::translation(30, 30);
            d.width = float(d.texture->width());
            d.height = float(d.texture->height());
        }
        for (int n = 0; n < c.nodes; ++n) {
            eng::Sprite* s = keep(eng::Sprite::create(c.picture));
            s->setPosition(60.0f + 50 * n, 60.0f + 40 * c.nodes);
            s->visit(list, eng::Affine::identity());
        }
    }
    for (const eng::DrawItem& d : list) EXPECT_TRUE(d.texture->pixels().empty());
    eng::Label* label = keep(eng::Label::create("A", "Arial Bold.ttf", 40));
    label->visit(list, eng::Affine::identity());
    eng::ReleasePool::instance().drain();  // as at the end of every frame
    const std::vector<uint8_t> first = window->draw(*renderer, list);
    const std::size_t all = std::size(cases) + 1;
    ASSERT_EQ(renderer->textures().size(), all);

    auto left = [&](bool Case::*freed) {
        std::size_t n = all;
        for (const Case& c : cases) n -= (c.*freed) ? 1 : 0;
        return n;
    };
    auto redrawn = [&](const eng::DrawList& l, std::size_t wereLeft) {
        const uint64_t uploads = renderer->textures().uploads();
        std::vector<uint8_t> pixels = window->draw(*renderer, l);
        EXPECT_EQ(renderer->textures().uploads(), uploads + all - wereLeft);
        return pixels;
    };
    cache.get(cases[0].picture);
    EXPECT_EQ(renderer->textures().size(), all) << "a picture the cache holds is not decoded";
    cache.get("BT_Refresh.png");  // the cache's only: let go again at the next decode
    EXPECT_EQ(renderer->textures().size(), left(&Case::freedWhileTheSceneRuns) + 1);
    EXPECT_EQ(redrawn(list, left(&Case::freedWhileTheSceneRuns)), first)
        << "decoded again, drawn the same";

    // The cache's own picture goes with the cache; the nodes draw on.
    eng::DrawList nodes;
    for (std::size_t i = 1; i < list.size(); ++i) nodes.push_back(list[i]);
    list = nodes;
    const std::vector<uint8_t> nodesOnly = window->draw(*renderer, list);
    cache.removeAll();
    eng::Sprite* closed = keep(eng::Sprite::create("BT_Write.png"));  // never drawn
    EXPECT_EQ(renderer->textures().size(), left(&Case::freedOnceTheCacheIsEmptied) + 1);
    EXPECT_EQ(redrawn(list, left(&Case::freedOnceTheCacheIsEmptied) + 1), nodesOnly);

    for (uint64_t i = 0; i <= shared::Renderer::kKeepUnusedFrames; ++i)
        window->draw(*renderer, eng::DrawList{});
    EXPECT_EQ(renderer->textures().size(), 1u) << "the drawn ones go once unused";
    eng::DrawList closedList;
    closed->visit(closedList, eng::Affine::identity());
    const uint64_t uploads = renderer->textures().uploads();
    window->draw(*renderer, closedList);
    EXPECT_EQ(renderer->textures().uploads(), uploads) << "the one never drawn was kept";
}

TEST_F(RendererTest, TheGpuCopyOfADestroyedTextureIsFreedAtTheEndOfTheFrame) {
    eng::Texture* t = eng::Texture::create("gone", 1, 1, {255, 0, 0, 255});
    t->retain();
    eng::ReleasePool::instance().drain();
    eng::DrawItem d;
    d.texture = t;
    d.world = eng::Affine::translation(10, 10) * eng::Affine::scaling(5, 5);
    d.width = d.height = 1;
    window->draw(*renderer, {d});
    EXPECT_EQ(renderer->textures().size(), 1u);
    t->release();
    window->draw(*renderer, eng::DrawList{});
    EXPECT_EQ(renderer->textures().size(), 0u) << "not kept for the unused frames";
}

// Brush stamps under a board that keeps their drawing, between a background and an overlay,
// as the tracing scene has them. Baked or not, every frame must look the same.
TEST_F(RendererTest, BakedStampsLookExactlyLikeStampsDrawnOneByOne) {
    eng::Node* root = keep(eng::Node::create());
    eng::Sprite* background = eng::Sprite::create("PlayArea_BG.jpg");
    background->setPosition(120, 80);
    background->setScale(0.3f);
    root->addChild(background);
    eng::Node* board = eng::Node::create();
    board->setPosition(10, 5);
    board->setScale(0.95f);
    board->retainDrawnChildren(1);
    root->addChild(board);
    eng::Sprite* overlay = eng::Sprite::create("Face5.png");
    overlay->setPosition(100, 70);
    board->addChild(overlay, 2);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 230), y(0, 160), turn(0, 360);
    std::uniform_int_distribution<int> c(0, 255), o(60, 255);
    std::vector<eng::Sprite*> stamps;
    auto addStamps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            eng::Sprite* s = eng::Sprite::create("Nail_brush_partDummy_22.png");
            s->setScale(0.9f);
            s->setPosition(x(rng), y(rng));
            s->setRotation(turn(rng));
            s->setColor({uint8_t(c(rng)), uint8_t(c(rng)), uint8_t(c(rng))});
            s->setOpacity(uint8_t(o(rng)));
            board->addChild(s, 1);
            stamps.push_back(s);
        }
    };

    shared::Renderer reference(window->gl());
    std::string error;
    ASSERT_TRUE(reference.init(&error)) << error;
    reference.setBaking(false);

    auto compare = [&](const char* step) {
        eng::DrawList list;
        root->visit(list, eng::Affine::identity());
        const std::vector<uint8_t> one = window->draw(reference, list);
        const std::vector<uint8_t> baked = window->draw(*renderer, list);
        int worst = 0;
        for (std::size_t i = 0; i < one.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(int(one[i]) - int(baked[i])));
        // Both round to 8 bits at every blend, in a different order: a few levels apart at most.
        EXPECT_LE(worst, 4) << step << ": baked stamps differ from stamps drawn one by one";
        return renderer->lastFrame();
    };

    addStamps(200);
    shared::Renderer::Stats s = compare("first frame");
    EXPECT_EQ(s.bakedItems, 200u);
    EXPECT_EQ(s.newlyBaked, 200u);
    s = compare("unchanged");
    EXPECT_EQ(s.newlyBaked, 0u);
    EXPECT_EQ(s.bakedItems, 200u);
    addStamps(50);
    s = compare("50 more");
    EXPECT_EQ(s.newlyBaked, 50u) << "only the new stamps are baked";
    EXPECT_EQ(s.rebuilds, 0u);

    for (int i = 0; i < 10; ++i) stamps[size_t(20 + i)]->removeFromParent();
    stamps.erase(stamps.begin() + 20, stamps.begin() + 30);
    s = compare("10 removed");
    EXPECT_EQ(s.rebuilds, 1u);
    EXPECT_EQ(s.bakedItems, 240u);

    s = compare("settled");
    EXPECT_EQ(s.newlyBaked, 0u);
    stamps[5]->setColor({0, 255, 0});
    s = compare("one recoloured");
    EXPECT_EQ(s.rebuilds, 1u);

    board->setPosition(14, 9);
    compare("board moved");

    while (stamps.size() > 5) {
        stamps.back()->removeFromParent();
        stamps.pop_back();
    }
    s = compare("nearly all removed");
    EXPECT_EQ(s.bakedItems, 0u);
    EXPECT_EQ(s.paintLayers, 0u);
}

// A quad cut to its picture's shown texels draws the same pixels as the whole quad: a picture
// that is transparent but for its right quarter, plain, mirrored and turned.
TEST_F(RendererTest, TransparentMarginsLeftOutDrawTheSamePicture) {
    std::vector<uint8_t> rgba(8 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 6; x < 8; ++x) {
            uint8_t* p = &rgba[std::size_t((y * 8 + x) * 4)];
            p[0] = 255, p[3] = 255;  // red
        }
    eng::Texture* edge = texture(8, 4, rgba);
    ASSERT_EQ(edge->shownBox(), (eng::Texture::Box{5, 0, 3, 4}));
    const Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255};
    struct Case {
        const char* what;
        bool flipped;
        float degrees;
        int redX, blackX;  // a pixel row at y = 60 through the picture
    } cases[] = {
        {"plain", false, 0, 75, 45},
        {"mirrored", true, 0, 5, 35},
        {"turned half round", false, 180, 5, 35},
    };
    for (const Case& c : cases) {
        eng::DrawItem d;
        d.texture = edge;
        // 80x40 at (0, 40): its picture's texels are 10 pixels wide.
        d.world = eng::Affine::translation(40, 60) * eng::Affine::rotation(c.degrees * kPi / 180) *
                  eng::Affine::translation(-40, -20) * eng::Affine::scaling(10, 10);
        d.width = 8;
        d.height = 4;
        d.flippedX = c.flipped;
        const std::vector<uint8_t> px = window->draw(*renderer, {d});
        expectNear(GlTestWindow::at(px, c.redX, 60), red, 2, std::string(c.what) + " red");
        expectNear(GlTestWindow::at(px, c.blackX, 60), black, 0, std::string(c.what) + " clear");
        // Filtering fades the red over a texel; the fade is drawn too, not cut off.
        const int fadeX = c.redX > 40 ? 58 : 22;
        const Rgba fade = GlTestWindow::at(px, fadeX, 60);
        EXPECT_GT(fade.r, 0) << c.what << ": the fade beside the red is drawn";
        EXPECT_LT(fade.r, 255) << c.what;
    }
}

// The renderer keeps the last frame and draws again only where a frame changed. Whatever
// changes, each frame must equal the same list drawn from scratch.
TEST_F(RendererTest, AKeptFrameLooksLikeEveryFrameDrawnFromScratch) {
    eng::Node* root = keep(eng::Node::create());
    eng::Sprite* background = eng::Sprite::create("PlayArea_BG.jpg");
    background->setAnchor({0, 0});
    background->setScaleX(float(GlTestWindow::kWidth) / background->texture()->width());
    background->setScaleY(float(GlTestWindow::kHeight) / background->texture()->height());
    root->addChild(background);
    eng::Node* board = eng::Node::create();
    board->setPosition(20, 10);
    board->retainDrawnChildren(1);
    root->addChild(board);
    eng::Sprite* letter = eng::Sprite::create("Trace_1.png");
    letter->setScale(0.25f);
    letter->setPosition(100, 70);
    board->addChild(letter, 2);
    eng::Sprite* dot = eng::Sprite::create("Face5.png");
    dot->setPosition(60, 60);
    root->addChild(dot);
    eng::Sprite* tile = eng::Sprite::create("Text_Stand.png");
    tile->setScale(0.5f);
    tile->setPosition(190, 40);
    root->addChild(tile);
    eng::Label* label = eng::Label::create("A", "Arial Bold.ttf", 24);
    label->setPosition(200, 130);
    root->addChild(label);

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0, 200), y(0, 140);
    std::vector<eng::Sprite*> stamps;
    auto addStamps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            eng::Sprite* st = eng::Sprite::create("Nail_brush_partDummy_22.png");
            st->setScale(0.5f);
            st->setPosition(x(rng), y(rng));
            st->setColor({0, 0, 255});
            board->addChild(st, 1);
            stamps.push_back(st);
        }
    };
    addStamps(40);

    shared::Renderer reference(window->gl());
    std::string error;
    ASSERT_TRUE(reference.init(&error)) << error;
    reference.setBaking(false);
    // The same frames onto a drawable that keeps its pixels, which shows only what changed.
    shared::Renderer preserved(window->gl());
    ASSERT_TRUE(preserved.init(&error)) << error;
    preserved.setDrawablePreserved(true);
    std::vector<uint8_t> shown;

    auto frame = [&](const std::string& step) {
        eng::DrawList list;
        root->visit(list, eng::Affine::identity());
        const std::vector<uint8_t> want = window->draw(reference, list);
        const std::vector<uint8_t> got = window->draw(*renderer, list);
        shown = drawOnKeptDrawable(preserved, list, shown);
        int worst = 0, worstShown = 0;
        for (std::size_t i = 0; i < want.size(); ++i)
            if (i % 4 != 3) {
                worst = std::max(worst, std::abs(int(want[i]) - int(got[i])));
                worstShown = std::max(worstShown, std::abs(int(got[i]) - int(shown[i])));
            }
        // Baked stamps round at each blend in another order: a few levels at most.
        EXPECT_LE(worst, 4) << step << ": the kept frame differs from the frame drawn afresh";
        EXPECT_EQ(worstShown, 0) << step << ": the kept drawable differs from the whole frame";
        EXPECT_EQ(preserved.lastFrame().keptFrame, renderer->lastFrame().keptFrame) << step;
        return renderer->lastFrame();
    };
    for (int i = 0; i <= shared::Renderer::kNarrowFramesToKeep; ++i) frame("settling");
    shared::Renderer::Stats st = frame("settled");
    ASSERT_TRUE(st.keptFrame) << "a still frame is kept";
    EXPECT_EQ(st.redrawnPixels, 0) << "nothing changed, nothing drawn again";

    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"a dot moved", [&] { dot->setPosition(70, 64); }},
        {"a dot recoloured",
         [&] {
             dot->setColor({255, 0, 0});
         }},
        {"a tile turned", [&] { tile->setRotation(17); }},
        {"a tile mirrored", [&] { tile->setFlippedX(true); }},
        {"a dot faded out", [&] { dot->setOpacity(0); }},
        {"a dot back, half faded", [&] { dot->setOpacity(128); }},
        {"a dot hidden", [&] { dot->setVisible(false); }},
        {"a dot shown", [&] { dot->setVisible(true); }},
        {"another picture", [&] { dot->setTexture("Color_1.png"); }},
        {"a label's text", [&] { label->setText("B"); }},
        {"stamps added", [&] { addStamps(5); }},
        {"a stamp removed",
         [&] {
             stamps[3]->removeFromParent();
             stamps.erase(stamps.begin() + 3);
         }},
        {"the letter moved", [&] { letter->setPosition(104, 66); }},
        {"a sprite added under the tile",
         [&] {
             eng::Sprite* s2 = eng::Sprite::create("Face5.png");
             s2->setPosition(185, 45);
             root->addChild(s2);
             tile->setLocalZ(1);
         }},
        {"the dot removed", [&] { dot->removeFromParent(); }},
        {"the board moved", [&] { board->setPosition(24, 12); }},
        {"nothing", [] {}},
    };
    for (const Change& c : changes) {
        c.apply();
        st = frame(c.what);
        EXPECT_TRUE(st.keptFrame) << c.what;
        // Two frames in a row: the second must also be right (nothing left half drawn).
        frame(std::string(c.what) + ", a frame later");
    }

    // A frame changed all over, frame after frame: drawn whole, and the kept frame let go.
    for (int i = 0; i < shared::Renderer::kWideFramesToDrop; ++i) {
        background->setColor({uint8_t(200 + i), 255, 255});
        st = frame("the background tinted");
    }
    EXPECT_FALSE(st.keptFrame) << "changes all over the view: drawn directly";
    for (int i = 0; i <= shared::Renderer::kNarrowFramesToKeep; ++i) frame("settling again");
    EXPECT_TRUE(frame("settled again").keptFrame);
}

// Where frames keep changing (tiles swinging over a board, a pulsing dot, a flapping bird under
// the board), the kept frame holds only what lies under the changes and the rest is drawn over
// it each time. Through swings, stamps added under the tiles, a bird that stops, a sprite put
// under a tile, a tile that stops and one that is taken away, every frame must equal the same
// list drawn from scratch.
TEST_F(RendererTest, PlacesThatKeepChangingLookLikeEveryFrameDrawnFromScratch) {
    eng::Node* root = keep(eng::Node::create());
    eng::Sprite* background = eng::Sprite::create("PlayArea_BG.jpg");
    background->setAnchor({0, 0});
    background->setScaleX(float(GlTestWindow::kWidth) / background->texture()->width());
    background->setScaleY(float(GlTestWindow::kHeight) / background->texture()->height());
    root->addChild(background);
    eng::Sprite* bird = eng::Sprite::create("Bird4_1.png");
    bird->setScale(0.4f);
    bird->setPosition(200, 70);
    root->addChild(bird);
    eng::Node* board = eng::Node::create();
    board->setPosition(10, 5);
    board->retainDrawnChildren(1);
    root->addChild(board);
    eng::Sprite* letter = eng::Sprite::create("Trace_1.png");
    letter->setScale(0.3f);
    letter->setPosition(100, 60);
    board->addChild(letter, 2);
    eng::Sprite* dot = eng::Sprite::create("Face5.png");
    dot->setPosition(60, 50);
    root->addChild(dot);
    std::vector<eng::Sprite*> tiles;
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* tile = eng::Sprite::create("Text_Stand.png");
        tile->setScale(0.4f);
        tile->setPosition(40 + 50 * i, 132);
        root->addChild(tile);
        tiles.push_back(tile);
    }

    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(20, 200), y(90, 150);
    auto addStamp = [&] {
        eng::Sprite* st = eng::Sprite::create("Nail_brush_partDummy_22.png");
        st->setScale(0.5f);
        st->setPosition(x(rng), y(rng) - 5);  // under the tiles, in the board
        st->setColor({255, 0, 0});
        board->addChild(st, 1);
    };
    for (int i = 0; i < 40; ++i) addStamp();

    shared::Renderer reference(window->gl());
    std::string error;
    ASSERT_TRUE(reference.init(&error)) << error;
    reference.setBaking(false);
    shared::Renderer preserved(window->gl());
    ASSERT_TRUE(preserved.init(&error)) << error;
    preserved.setDrawablePreserved(true);
    std::vector<uint8_t> shown;

    long long regionPixels = 0;
    int quietFrames = 0;  // frames that drew nothing again into the kept frame
    auto frame = [&](const std::string& step) {
        eng::DrawList list;
        root->visit(list, eng::Affine::identity());
        const std::vector<uint8_t> want = window->draw(reference, list);
        const std::vector<uint8_t> got = window->draw(*renderer, list);
        shown = drawOnKeptDrawable(preserved, list, shown);
        int worst = 0, worstShown = 0;
        for (std::size_t i = 0; i < want.size(); ++i)
            if (i % 4 != 3) {
                worst = std::max(worst, std::abs(int(want[i]) - int(got[i])));
                worstShown = std::max(worstShown, std::abs(int(got[i]) - int(shown[i])));
            }
        EXPECT_LE(worst, 4) << step << ": the kept frame differs from the frame drawn afresh";
        // Onto a drawable that keeps its pixels only the changes are shown: the same frame.
        EXPECT_EQ(worstShown, 0) << step << ": the kept drawable differs from the whole frame";
        const shared::Renderer::Stats& st = renderer->lastFrame();
        regionPixels += st.regionPixels;
        if (st.keptFrame && st.regionPixels > 0 && st.redrawnPixels == 0) ++quietFrames;
    };
    int t = 0;
    auto swing = [&](std::vector<eng::Sprite*> moving, int frames, const std::string& step,
                     const std::function<void(int)>& also = {}) {
        for (int i = 0; i < frames; ++i, ++t) {
            for (std::size_t k = 0; k < moving.size(); ++k)
                moving[k]->setRotation(10 * std::sin(0.2f * float(t) + float(k)));
            dot->setOpacity(uint8_t(155 + 100 * std::sin(0.3f * float(t))));
            if (also) also(i);
            frame(step + " (frame " + std::to_string(i) + ")");
        }
    };
    auto flap = [&](int i) { bird->setTexture(i % 6 < 3 ? "Bird4_1.png" : "Bird4_2.png"); };

    swing(tiles, 80, "tiles swinging, a bird flapping", flap);
    EXPECT_GT(regionPixels, 0) << "the swinging places are drawn over the kept frame";
    EXPECT_GT(quietFrames, 20) << "while only the tiles swing, nothing is drawn again under them";
    swing(tiles, 40, "stamps added under the tiles", [&](int i) {
        flap(i);
        addStamp();
    });
    swing(tiles, 30, "the bird stopped");
    swing(tiles, 30, "a tile recoloured now and then", [&](int i) {
        tiles[1]->setColor(i % 7 == 0 ? eng::Color3B{255, 200, 200} : eng::Color3B{255, 255, 255});
    });
    swing(tiles, 1, "a sprite put under a tile", [&](int) {
        eng::Sprite* under = eng::Sprite::create("Face5.png");
        under->setPosition(92, 128);
        root->addChild(under);
        tiles[1]->setLocalZ(1);
        tiles[2]->setLocalZ(1);
    });
    swing(tiles, 30, "swinging over it");
    swing({tiles[0], tiles[2]}, 30, "the middle tile stopped");
    swing({tiles[0]}, 1, "the last tile taken away", [&](int) { tiles[2]->removeFromParent(); });
    swing({tiles[0]}, 30, "one tile swinging");
    swing({}, 30, "all still but the dot");
}

// Drawn fitted into a viewport of another size (a resized browser page), the frame is drawn
// directly: a kept frame would be scaled as a whole.
TEST_F(RendererTest, AFrameFittedIntoAnotherSizeIsNotKept) {
    eng::DrawItem d = fill(30, 60, 90);
    for (int i = 0; i <= shared::Renderer::kNarrowFramesToKeep + 2; ++i) {
        const shared::PixelRect vp{20, 0, GlTestWindow::kWidth - 40, GlTestWindow::kHeight};
        renderer->drawFrame({d}, {float(GlTestWindow::kWidth), float(GlTestWindow::kHeight)}, vp,
                            GlTestWindow::kWidth, GlTestWindow::kHeight);
        EXPECT_FALSE(renderer->lastFrame().keptFrame);
    }
    const std::vector<uint8_t> px = window->draw(*renderer, {d});
    expectNear(GlTestWindow::at(px, 5, 5), {30, 60, 90, 255}, 0, "filled to the edge again");
}

}  // namespace
