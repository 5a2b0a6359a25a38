// The colour in use, shown: a ring marks the paint pot picked last, and on the completion card
// a letter colour too pale for the cream card is outlined so that it still reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/Label.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

// WCAG contrast ratio of two sRGB colours.
double luminance(eng::Color3B c) {
    auto lin = [](uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(eng::Color3B a, eng::Color3B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The card picture's own colour at a point of the card (card space, origin bottom left).
eng::Color3B cardPixel(eng::Vec2 at) {
    const eng::Texture* card = eng::director().textures().get("BG_Alert.png");
    const int x = static_cast<int>(at.x), y = card->height() - 1 - static_cast<int>(at.y);
    const uint8_t* p = &card->pixels()[(static_cast<std::size_t>(y) * card->width() + x) * 4];
    return {p[0], p[1], p[2]};
}

class ColourInUseTest : public TracingTest {};

TEST_F(ColourInUseTest, TheRingFollowsThePickedPot) {
    openLetter(1);
    eng::Sprite* mark = sprite("paletteMark");
    ASSERT_NE(mark, nullptr);
    auto expectOn = [&](int i) {
        SCOPED_TRACE("swatch " + std::to_string(i));
        EXPECT_TRUE(mark->visible());
        EXPECT_EQ(mark->position(), sprite(swatchName(i))->position());
        // Wider than the pot, so the pot shows whole inside it, and drawn over it.
        const eng::Rect ring = mark->boundingBox(), pot = sprite(swatchName(i))->boundingBox();
        EXPECT_LT(ring.minX(), pot.minX());
        EXPECT_GT(ring.maxX(), pot.maxX());
    };
    expectOn(1);  // a new scene paints in colour 1
    for (int i : {7, 10, 3}) {
        tapName(swatchName(i));
        waitFrames(1);
        expectOn(i);
    }
    // Through a letter picked on the stand the colour, and its mark, stay.
    tapName(tileName(4));
    waitFrames(2);
    expectOn(3);
    // The pots still answer where the ring covers their edge.
    tapName(swatchName(8));
    waitFrames(1);
    expectOn(8);
}

TEST_F(ColourInUseTest, PaleLettersOnTheCardAreOutlined) {
    for (int colour = 1; colour <= 10; ++colour) {
        SCOPED_TRACE("colour " + std::to_string(colour));
        openLetter(7);  // G
        tapName(swatchName(colour));
        waitFrames(1);
        scene()->AlertScreen();
        waitFrames(1);
        // The two labels share their colour, and so their look: outlined when either of
        // them reads at less than 3:1 on the card behind it.
        double least = 21;
        for (const char* name : {"alertLetterLabel", "alertForLabel"}) {
            auto* label = dynamic_cast<eng::Label*>(find(name));
            ASSERT_NE(label, nullptr);
            least = std::min(least, contrast(label->color(), cardPixel(label->position())));
        }
        for (const char* name : {"alertLetterLabel", "alertForLabel"}) {
            SCOPED_TRACE(name);
            auto* label = dynamic_cast<eng::Label*>(find(name));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->color(), kSwatches[colour - 1].colour);
            const eng::Color3B card = cardPixel(label->position());
            int outlines = 0;
            for (const eng::Node* child : label->children()) {
                auto* copy = dynamic_cast<const eng::Label*>(child);
                if (!copy || child->name() != "labelOutline") continue;
                ++outlines;
                EXPECT_EQ(copy->text(), label->text());
                EXPECT_LT(copy->localZ(), 0) << "drawn behind the letter";
                EXPECT_GE(contrast(copy->color(), label->color()), 3.0);
                EXPECT_GE(contrast(copy->color(), card), 3.0);
            }
            if (least < 3.0) {
                EXPECT_EQ(outlines, 8) << "a pale letter without an outline";
            } else {
                EXPECT_EQ(outlines, 0) << "a letter that reads on its own keeps its look";
            }
        }
    }
}

}  // namespace
}  // namespace tracing_test
