// Labels: measuring and rasterising with the real font, and the missing-font stand-in.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/runtime/TextureCache.h"
#include "engine/scene/Label.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

const char* const kFont = "Arial Bold.ttf";

// Labels with no font, or a file that is not one: no font file is copied in.
class LabelTest : public EngineTest {};

// Labels with the pack's font.
class Labels : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::path font = std::filesystem::path(ABC_ASSET_DIR) / kFont;
        if (!std::filesystem::exists(font)) GTEST_SKIP() << "asset pack has no " << kFont;
        std::filesystem::copy_file(font, assetDir / kFont);
    }
};

TEST_F(Labels, ContentSizeIsTheTextsExtentAndGrowsWithTextAndSize) {
    Label* a = Label::create("A", kFont, 40);
    Label* ab = Label::create("AB", kFont, 40);
    Label* big = Label::create("A", kFont, 80);
    EXPECT_GT(a->contentSize().width, 10);
    EXPECT_GT(ab->contentSize().width, a->contentSize().width);
    EXPECT_NEAR(big->contentSize().width, 2 * a->contentSize().width, 0.01);
    // Height = ascent - descent, a little over the em size for this face.
    EXPECT_GT(a->contentSize().height, 40);
    EXPECT_LT(a->contentSize().height, 60);
    EXPECT_EQ(a->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Labels, TextIsRasterisedWhiteWithCoverageInAlphaAndRebuiltOnChange) {
    Label* l = Label::create("I", kFont, 32);
    Texture* t = l->texture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), int(std::ceil(l->contentSize().width)));
    EXPECT_EQ(t->height(), int(std::ceil(l->contentSize().height)));
    int opaque = 0, clear = 0;
    for (std::size_t i = 0; i < t->pixels().size(); i += 4) {
        EXPECT_EQ(t->pixels()[i], 255);
        uint8_t alpha = t->pixels()[i + 3];
        opaque += alpha == 255;
        clear += alpha == 0;
    }
    EXPECT_GT(opaque, 0);  // the stem of the I
    EXPECT_GT(clear, 0);   // the space around it

    l->setText("II");
    EXPECT_NE(l->texture(), t);
    EXPECT_EQ(l->text(), "II");
    l->setText("");
    EXPECT_EQ(l->texture(), nullptr);
    EXPECT_EQ(l->contentSize().width, 0);
}

TEST_F(Labels, DrawsItsPictureTintedWithItsColour) {
    Scene* s = stage();
    Label* l = Label::create("Apple", kFont, 30);
    l->setColor({200, 10, 10});
    s->addChild(l);
    frames(1);
    ASSERT_EQ(director().drawList().size(), 1u);
    const DrawItem& d = director().drawList()[0];
    EXPECT_EQ(d.texture, l->texture());
    EXPECT_EQ(d.color, (Color3B{200, 10, 10}));
}

TEST_F(LabelTest, LabelWithAMissingFontMeasuresWithAStandInAndDrawsNothing) {
    Scene* s = stage();
    Label* l = Label::create("Hello", "Nope.ttf", 20);
    Label::create("Again", "Nope.ttf", 20);
    EXPECT_EQ(l->texture(), nullptr);
    EXPECT_FLOAT_EQ(l->contentSize().width, 0.6f * 20 * 5);
    EXPECT_FLOAT_EQ(l->contentSize().height, 20);
    EXPECT_EQ(warnings, (std::vector<std::string>{"missing asset: Nope.ttf"}));
    s->addChild(l);
    frames(1);
    EXPECT_TRUE(director().drawList().empty());
}

TEST_F(LabelTest, FileThatIsNotAFontIsReportedOnceAndTreatedAsMissing) {
    writeFile("Fake.ttf", "this is not a font at all");
    Label* l = Label::create("ab", "Fake.ttf", 10);
    Label::create("cd", "Fake.ttf", 10);
    EXPECT_EQ(l->texture(), nullptr);
    EXPECT_FLOAT_EQ(l->contentSize().width, 12);
    EXPECT_EQ(warnings, (std::vector<std::string>{"bad asset: Fake.ttf"}));
}

}  // namespace

// A font cut short (a half-copied file) or with bytes flipped inside its tables gives a label
// with fewer glyphs or a "bad asset" warning, never a read past the end of the file.
TEST_F(Labels, DamagedFontNeverReadsOutsideTheFile) {
    std::vector<uint8_t> whole;
    ASSERT_TRUE(director().assets().read(kFont, whole));
    struct Damage {
        std::size_t keep;       // bytes kept from the start
        std::size_t flipEvery;  // 0 = none; else every n-th byte inverted
    };
    const Damage cases[] = {{12, 0},
                            {100, 0},
                            {1000, 0},
                            {5000, 0},
                            {whole.size() / 2, 0},
                            {whole.size() - 1, 0},
                            {whole.size(), 97},
                            {whole.size(), 1009}};
    int made = 0;
    for (const Damage& d : cases) {
        std::string bytes(whole.begin(), whole.begin() + std::ptrdiff_t(d.keep));
        if (d.flipEvery)
            for (std::size_t i = d.flipEvery; i < bytes.size(); i += d.flipEvery)
                bytes[i] = char(~bytes[i]);
        const std::string name = "Cut" + std::to_string(made++) + ".ttf";
        writeFile(name, bytes);
        Label* l = Label::create("Apple for Zebra", name, 40);
        l->setText("WAVE ok");
        EXPECT_GE(l->contentSize().width, 0) << name;
    }
    // Fonts that once broke the loader under the fuzzer (one claims glyphs of gigapixels).
    const std::filesystem::path regressions = std::filesystem::path(ABC_FUZZ_REGRESSIONS) / "font";
    for (const auto& e : std::filesystem::directory_iterator(regressions)) {
        std::ifstream in(e.path(), std::ios::binary);
        writeFile(e.path().filename().string(),
                  std::string(std::istreambuf_iterator<char>(in), {}));
        Label* l = Label::create("Apple for Zebra", e.path().filename().string(), 60);
        if (Texture* t = l->texture()) {
            EXPECT_LE(std::size_t(t->width()) * t->height(), std::size_t(4096) * 4096);
        }
    }
}
