// The pack as a whole: the manifest matches the folder, every file decodes, the pictures
// have the sizes the game's hit boxes are built on, the particle lists and the font load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/AssetFiles.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

using namespace abc_assets_test;

namespace {

// The numbers run from 1 without leading zeros: perLetter("Trace_", ".png") gives Trace_1.png to
// Trace_26.png.
std::vector<std::string> perLetter(const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> v;
    for (int n = 1; n <= 26; ++n) v.push_back(prefix + std::to_string(n) + suffix);
    return v;
}

}  // namespace

TEST(Manifest, ListsExactlyTheFilesOfThePack) {
    const auto names = manifestNames();
    // Stops the test here, because the loop over the listed names would pass without checking
    // anything if the list were empty.
    ASSERT_FALSE(names.empty()) << "assets/MANIFEST is missing or empty";
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    for (const auto& n : names) EXPECT_TRUE(fileExists(n)) << n << " is listed but missing";
    // The opposite direction: what lies in the folder must be listed. directoryNames() also
    // returns subfolders, so a stray folder is reported as well as a stray file. The two names
    // skipped are the only ones allowed to be unlisted.
    for (const auto& n : directoryNames()) {
        if (n == "MANIFEST" || n == "LICENSES.md") continue;
        EXPECT_TRUE(unique.count(n)) << n << " is in assets/ but not in the manifest";
    }
}

// Checks in one direction only: the manifest may list more than this, such as the particle
// pictures, which the particle test looks up through their lists. That the listed files exist is
// checked by the test above, so here a name in the manifest is enough.
TEST(Manifest, NamesEveryFileTheGameLoads) {
    std::vector<std::string> required = {"Arial Bold.ttf",
                                         "MainSound.mp3",
                                         "PlayButton.mp3",
                                         "Button_Effect.mp3",
                                         "next.mp3",
                                         "Four.mp3",
                                         "cheer_star.mp3",
                                         "shine_sound_1.mp3",
                                         "ZoomInOut.mp3",
                                         "blueColor.mp3",
                                         "purpleColor.mp3",
                                         "redColor.mp3",
                                         "greenColor.mp3",
                                         "orangeColor.mp3",
                                         "pinkColor.mp3",
                                         "yellowColor.mp3",
                                         "brownColor.mp3",
                                         "grayColor.mp3",
                                         "CyanColor.mp3",
                                         "explosion_01.plist",
                                         "comp_star.plist",
                                         "Splash_BG.png",
                                         "Title.png",
                                         "Spl_Book.png",
                                         "Spl_BT_Tracing.png",
                                         "Spl_BT_Learning.png",
                                         "Spl_BT_Like.png",
                                         "Spl_BT_MOre.png",
                                         "Star_2.png",
                                         "BG1.png",
                                         "BG2.png",
                                         "BG3.png",
                                         "BG4.png",
                                         "BT.png",
                                         "BT_Back.png",
                                         "BT_On_Music.png",
                                         "BT_Off_Music.png",
                                         "PlayArea_BG.jpg",
                                         "Bird1_1.png",
                                         "Bird3.png",
                                         "Bird3_1.png",
                                         "Bird3_2.png",
                                         "Bird4.png",
                                         "Bird4_1.png",
                                         "Bird4_2.png",
                                         "Trace_BG.png",
                                         "Candy_Main_Dummy.png",
                                         "PlayArea_Board.png",
                                         "PlayArea_Board1.png",
                                         "Text_Stand.png",
                                         "BT_Next.png",
                                         "Face5.png",
                                         "Nail_brush_partDummy.png",
                                         "Nail_brush_partDummy_22.png",
                                         "BG_CompleteQuestion.png",
                                         "BG_Alert.png",
                                         "BT_Home.png",
                                         "BT_Refresh.png",
                                         "BT_Next1.png"};
    for (int i = 1; i <= 10; ++i) required.push_back("Color_" + std::to_string(i) + ".png");
    for (const char* p : {"capital_", "small_", "Object_", "Doted_", "Trace_", "Shadow_"}) {
        for (auto& n : perLetter(p, ".png")) required.push_back(n);
    }
    for (auto& n : perLetter("Alphabet_", ".mp3")) required.push_back(n);
    for (auto& n : perLetter("Alphabet_name_", ".mp3")) required.push_back(n);
    const auto names = manifestNames();
    std::set<std::string> listed(names.begin(), names.end());
    for (const auto& n : required) EXPECT_TRUE(listed.count(n)) << n;
}

// Goes by the manifest rather than a fixed list, so a newly listed picture is covered without a
// change here. The suffix comparison is case-sensitive: a name ending in ".PNG" would be passed
// over.
TEST(Decoding, EveryPictureDecodes) {
    int count = 0;
    for (const auto& n : manifestNames()) {
        if (!hasSuffix(n, ".png") && !hasSuffix(n, ".jpg")) continue;
        ++count;
        Picture p = loadPicture(n);
        EXPECT_TRUE(p.ok()) << n;
    }
    // Guards against a manifest that lost its pictures, for which the loop would pass with little
    // or no work. The names required by the test above already come to 204 pictures: 38 single
    // ones, 10 colours and 6 sets of 26.
    EXPECT_GT(count, 200);
}

TEST(Decoding, EverySoundDecodesAsMono) {
    for (const auto& n : manifestNames()) {
        if (!hasSuffix(n, ".mp3")) continue;
        Sound s = loadSound(n);
        EXPECT_TRUE(s.ok()) << n << ": " << s.error;
        // loadSound keeps only the first channel, so the other sound tests would judge half of a
        // stereo file. Demanding one channel here means that the samples they measure are the
        // whole sound.
        EXPECT_EQ(s.channels, 1) << n;
        EXPECT_GT(s.seconds(), 0.05) << n;
    }
}

// Pixel sizes: exact where the game's hit boxes or board space depend on them, within a
// tolerance where the size is only a guide.
struct SizeCase {
    // Pictures that share one expected size; each is loaded and compared separately.
    std::vector<std::string> names;
    int width;
    int height;
    double tolerance;  // relative; 0 = exact
};

// The entries give names, width, height and tolerance in that order. The board layers Doted_,
// Trace_ and Shadow_ are exact at 702 by 492, and the symbol picture tests convert board points to
// pixel rows with constants that rely on such a fixed height.
TEST(Sizes, PicturesHaveTheirSizes) {
    std::vector<std::string> colours;
    for (int i = 1; i <= 10; ++i) colours.push_back("Color_" + std::to_string(i) + ".png");
    const std::vector<SizeCase> cases = {
        {{"Splash_BG.png", "BG1.png", "BG2.png", "BG3.png", "BG4.png", "PlayArea_BG.jpg",
          "BG_CompleteQuestion.png"},
         1136,
         640,
         0},
        {{"BT.png"}, 124, 150, 0},
        {perLetter("Object_", ".png"), 240, 240, 0},
        {{"Trace_BG.png"}, 702, 486, 0},
        {perLetter("Doted_", ".png"), 702, 492, 0},
        {perLetter("Trace_", ".png"), 702, 492, 0},
        {perLetter("Shadow_", ".png"), 702, 492, 0},
        {{"Candy_Main_Dummy.png"}, 500, 500, 0},
        {{"Text_Stand.png"}, 90, 100, 0},
        {{"Face5.png"}, 40, 40, 0},
        {{"Nail_brush_partDummy.png"}, 50, 50, 0},
        {{"Nail_brush_partDummy_22.png"}, 64, 64, 0},
        {{"Title.png"}, 640, 150, 0.15},
        {{"Spl_Book.png"}, 720, 430, 0.15},
        {{"Spl_BT_Tracing.png", "Spl_BT_Learning.png"}, 300, 130, 0.15},
        {{"Spl_BT_Like.png", "Spl_BT_MOre.png", "BT_Home.png", "BT_Refresh.png", "BT_Next1.png"},
         110,
         110,
         0.15},
        {{"Star_2.png"}, 44, 44, 0.15},
        {{"BT_Back.png", "BT_On_Music.png", "BT_Off_Music.png"}, 90, 90, 0.15},
        {perLetter("capital_", ".png"), 240, 240, 0.15},
        {perLetter("small_", ".png"), 200, 200, 0.15},
        {{"Bird1_1.png", "Bird3.png", "Bird3_1.png", "Bird3_2.png", "Bird4.png", "Bird4_1.png",
          "Bird4_2.png"},
         90,
         80,
         0.15},
        {{"PlayArea_Board.png"}, 702, 470, 0.1},
        {{"PlayArea_Board1.png"}, 760, 120, 0.15},
        {{"BT_Next.png"}, 70, 70, 0.15},
        {colours, 90, 90, 0.15},
        {{"BG_Alert.png"}, 470, 400, 0.15},
    };
    for (const auto& c : cases) {
        for (const auto& n : c.names) {
            Picture p = loadPicture(n);
            // An unreadable picture ends the whole test, so the names after it go unchecked until
            // it is mended; a wrong size only records a failure and goes on.
            ASSERT_TRUE(p.ok()) << n;
            // The allowance is a share of the expected size, taken for each side separately.
            // Title.png at 0.15 may be 640 wide give or take 96, and 128 to 172 high. A tolerance
            // of 0 gives an allowance of 0, so the size must match exactly.
            EXPECT_NEAR(p.width, c.width, c.width * c.tolerance) << n;
            EXPECT_NEAR(p.height, c.height, c.height * c.tolerance) << n;
        }
    }
}

// The size test lets each bird frame stray by 15%, so frames 90 and 100 px wide would both pass
// there. Here the pictures of one group must agree with each other to the pixel, whatever their
// common size is.
TEST(Sizes, FramesAndSwitchStatesShareOneSize) {
    const std::vector<std::vector<std::string>> groups = {
        {"Bird3.png", "Bird3_1.png", "Bird3_2.png"},
        {"Bird4.png", "Bird4_1.png", "Bird4_2.png"},
        {"BT_On_Music.png", "BT_Off_Music.png"},
    };
    for (const auto& g : groups) {
        // The first picture of the group sets the size for the rest, so a failure names the
        // picture that differs from it, even when the first is the odd one out.
        Picture first = loadPicture(g[0]);
        for (const auto& n : g) {
            Picture p = loadPicture(n);
            EXPECT_EQ(p.width, first.width) << n;
            EXPECT_EQ(p.height, first.height) << n;
        }
    }
}

// Pictures the game tints must be white where they are drawn, so the tint shows true.
TEST(Pictures, TintedPicturesAreWhite) {
    for (const char* n : {"Nail_brush_partDummy_22.png", "Trace_BG.png", "Particle_Burst.png",
                          "Particle_Star.png"}) {
        Picture p = loadPicture(n);
        ASSERT_TRUE(p.ok()) << n;
        int drawn = 0, offWhite = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const unsigned char* px = p.at(x, y);
                // Pixels that are almost transparent are passed over: their colour hardly shows,
                // and editors and encoders may leave any value in it.
                if (px[3] < 16) continue;
                ++drawn;
                // A channel may fall 10 steps short of 255, which leaves room for rounding while
                // keeping at least 96% of a tint that is multiplied in. One channel below 245 is
                // enough to count the pixel.
                if (px[0] < 245 || px[1] < 245 || px[2] < 245) ++offWhite;
            }
        }
        // A fully transparent picture has no off-white pixels either, so without this check it
        // would pass.
        EXPECT_GT(drawn, 0) << n;
        EXPECT_EQ(offWhite, 0) << n;
    }
}

// The fixed coordinates assume a 64 by 64 picture, which the size test demands exactly. In a
// smaller one alpha() would return 0 for corners outside it, and the corner checks would prove
// nothing.
TEST(Pictures, PaintDabIsARoundSpotAboutTheStrokeWidth) {
    Picture p = loadPicture("Nail_brush_partDummy_22.png");
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.alpha(32, 32), 255);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_EQ(p.alpha(x, y), 0) << x << "," << y;
    }
    // Walks along the middle row from the left edge to the first pixel that is at least half
    // opaque. Only the left half is measured and then doubled, which takes the spot to be
    // symmetric: left = 3 gives 2 * (32 - 3) = 58. The limits below accept left from 0 to 7. A row
    // with nothing opaque stops at 32 and gives a diameter of 0, which fails.
    int left = 0;
    while (left < 32 && p.alpha(left, 32) < 128) ++left;
    const int diameter = 2 * (32 - left);
    EXPECT_GE(diameter, 50);  // about 58 px on the board at scale 0.9
    EXPECT_LE(diameter, 64);
}

TEST(Pictures, CheckpointFaceKeepsAClearMargin) {
    Picture p = loadPicture("Face5.png");
    ASSERT_TRUE(p.ok());
    // Starting values for an empty range: if no pixel on the middle row is opaque enough, the
    // width below becomes -1 - 40 + 1 = -40 and the check fails.
    int minX = p.width, maxX = -1;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // The distance runs from the pixel's centre, hence the 0.5, to the middle of the 40 by
            // 40 picture. On row 20, column 1 lies 18.507 away and must be clear, while column 2
            // lies 17.507 away and may be drawn.
            const double r = std::hypot(x + 0.5 - 20.0, y + 0.5 - 20.0);
            if (r > 18.5) {
                EXPECT_EQ(p.alpha(x, y), 0) << x << "," << y;
            }
            // Only the middle row is measured, counting pixels at least half opaque, so soft edges
            // do not widen the face. The width that results must be 23 to 29 px.
            if (y == 20 && p.alpha(x, y) >= 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    }
    EXPECT_NEAR(maxX - minX + 1, 26, 3);
}

// Value types of the particle format the engine reads; any other key would be ignored.
TEST(ParticleLists, UseOnlyKnownKeysAndNameTheirOwnPicture) {
    // Maps each known key to the name of the XML element that must hold its value. A property list
    // writes a boolean as an empty element named after its value, so "true" here means that the
    // key may only appear switched on; to turn it off, leave the key out.
    const std::map<std::string, std::string> types = {
        {"texture", "string"},
        {"totalParticles", "integer"},
        {"emissionRate", "real"},
        {"duration", "real"},
        {"lifespan", "real"},
        {"lifespanVariance", "real"},
        {"speed", "real"},
        {"speedVariance", "real"},
        {"angle", "real"},
        {"angleVariance", "real"},
        {"gravityX", "real"},
        {"gravityY", "real"},
        {"positionVarianceX", "real"},
        {"positionVarianceY", "real"},
        {"startColorRed", "real"},
        {"startColorGreen", "real"},
        {"startColorBlue", "real"},
        {"startColorAlpha", "real"},
        {"startColorVarianceRed", "real"},
        {"startColorVarianceGreen", "real"},
        {"startColorVarianceBlue", "real"},
        {"startColorVarianceAlpha", "real"},
        {"endColorRed", "real"},
        {"endColorGreen", "real"},
        {"endColorBlue", "real"},
        {"endColorAlpha", "real"},
        {"endColorVarianceRed", "real"},
        {"endColorVarianceGreen", "real"},
        {"endColorVarianceBlue", "real"},
        {"endColorVarianceAlpha", "real"},
        {"startSize", "real"},
        {"startSizeVariance", "real"},
        {"endSize", "real"},
        {"endSizeVariance", "real"},
        {"rotationSpeed", "real"},
        {"rotationSpeedVariance", "real"},
        // Sparkles that glow ask for additive blending.
        {"blendAdditive", "true"}};
    // Collects the picture names of both files; a set keeps one copy of a repeated name, which the
    // final count relies on.
    std::set<std::string> textures;
    for (const char* file : {"explosion_01.plist", "comp_star.plist"}) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(assetPath(file).c_str()));
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict);
        // The nodes are handles into doc, so they are usable only while doc lives; both belong to
        // the same pass of the loop.
        std::map<std::string, pugi::xml_node> values;
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            // In a property list a value has no name of its own and simply follows its key. The
            // parser's default settings drop comments and blank text, so the next sibling is the
            // value element itself.
            pugi::xml_node v = k.next_sibling();
            ASSERT_TRUE(v) << k.text().get();
            const std::string key = k.text().get();
            auto it = types.find(key);
            ASSERT_NE(it, types.end()) << "unknown key " << key;
            // Compares the element name, not the text: totalParticles written as a real fails even
            // if its number is whole.
            EXPECT_EQ(it->second, v.name()) << key;
            // Must come before the assignment below, which would make every key look like a
            // duplicate.
            EXPECT_FALSE(values.count(key)) << "duplicate key " << key;
            values[key] = v;
        }
        ASSERT_TRUE(values.count("texture"));
        const std::string texture = values["texture"].text().get();
        textures.insert(texture);
        EXPECT_TRUE(loadPicture(texture).ok()) << texture;
        const auto names = manifestNames();
        // Decoding proves that the file is in the folder; this proves that it is listed as part of
        // the pack too.
        EXPECT_NE(std::find(names.begin(), names.end(), texture), names.end()) << texture;
        // A burst: particles are made, live a while, and the emitter stops by itself.
        ASSERT_TRUE(values.count("totalParticles") && values.count("duration") &&
                    values.count("lifespan"));
        // Text that is not a number reads as 0, so these three checks also catch an empty or
        // garbled value.
        EXPECT_GT(values["totalParticles"].text().as_int(), 0);
        EXPECT_GT(values["duration"].text().as_double(), 0.0);
        EXPECT_GT(values["lifespan"].text().as_double(), 0.0);
        // The match on "Color" takes in the variances as well as the start and end colours.
        // Channels are fractions, so a value written on the 0 to 255 scale, such as 200, fails.
        for (const auto& [key, node] : values) {
            if (key.find("Color") != std::string::npos) {
                EXPECT_GE(node.text().as_double(), 0.0) << key;
                EXPECT_LE(node.text().as_double(), 1.0) << key;
            }
        }
    }
    // Two files must give two different names; if both named the same picture, the set would hold
    // one.
    EXPECT_EQ(textures.size(), 2u) << "each effect names its own picture";
}

TEST(Font, LoadsAndHasEveryCharacterTheLabelsShow) {
    // The font info keeps a pointer into this buffer instead of a copy, so ttf has to stay alive
    // and unchanged until the last glyph query.
    std::vector<unsigned char> ttf = readFile("Arial Bold.ttf");
    ASSERT_FALSE(ttf.empty());
    stbtt_fontinfo font;
    ASSERT_TRUE(stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)));
    // Glyph index 0 is the font's "missing character" glyph, so anything else means that the
    // letter is mapped.
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_NE(stbtt_FindGlyphIndex(&font, c), 0) << c;
    for (char c = 'a'; c <= 'z'; ++c) EXPECT_NE(stbtt_FindGlyphIndex(&font, c), 0) << c;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A letter can be mapped to a glyph without an outline. Asking for the box of one wide letter
    // shows that real shapes can be read, not just the character table.
    EXPECT_TRUE(stbtt_GetCodepointBox(&font, 'W', &x0, &y0, &x1, &y1));
    EXPECT_GT(x1 - x0, 0);
}
