// Texture cache: decoding by bare name, placeholders for missing and broken files, remove-all.
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

class TextureCacheTest : public EngineTest {};

TEST_F(TextureCacheTest, PictureDecodesToRgbaAtItsPixelSizeAndIsCachedByName) {
    writePng("red.png", 3, 2, 0x11223344u);
    Texture* t = director().textures().get("red.png");
    ASSERT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    ASSERT_EQ(t->pixels().size(), 3u * 2 * 4);
    EXPECT_EQ(t->pixels()[0], 0x11);
    EXPECT_EQ(t->pixels()[3], 0x44);
    EXPECT_EQ(director().textures().get("red.png"), t);
    EXPECT_TRUE(warnings.empty());

    Sprite* s = Sprite::create("red.png");
    EXPECT_EQ(s->contentSize(), Size(3, 2));
    EXPECT_EQ(s->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->file(), "red.png");
}

TEST_F(TextureCacheTest, JpegDecodesToo) {
    std::vector<uint8_t> rgb(6 * 4 * 3, 200);
    std::string path = (assetDir / "photo.jpg").string();
    ASSERT_NE(stbi_write_jpg(path.c_str(), 6, 4, 3, rgb.data(), 90), 0);
    Texture* t = director().textures().get("photo.jpg");
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    EXPECT_EQ(t->pixels()[3], 255);  // opaque alpha added
    EXPECT_NEAR(t->pixels()[0], 200, 3);
}

TEST_F(TextureCacheTest, SettingAPictureByNameTakesTheWholeNewImageAndItsSize) {
    writePng("small.png", 2, 2);
    writePng("big.png", 10, 6);
    Sprite* s = Sprite::create("small.png");
    s->setTexture("big.png");
    EXPECT_EQ(s->contentSize(), Size(10, 6));
    EXPECT_EQ(s->file(), "big.png");
}

struct BadPicture {
    const char* what;
    const char* name;
    const char* bytes;  // null: no file at all
    const char* warning;
};

class BrokenPicture : public EngineTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(BrokenPicture, GivesThePlaceholderWithOneWarningByName) {
    const BadPicture& c = GetParam();
    if (c.bytes) writeFile(c.name, c.bytes);
    Sprite* a = Sprite::create(c.name);
    Sprite* b = Sprite::create(c.name);
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_TRUE(a->texture()->isPlaceholder());
    EXPECT_EQ(a->contentSize(), Size(64, 64));
    EXPECT_EQ(b->texture(), a->texture());
    EXPECT_EQ(warnings, (std::vector<std::string>{c.warning}));
    // After the cache is emptied the name is looked up again, but not reported again.
    director().textures().removeAll();
    Sprite::create(c.name);
    EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPicture,
    ::testing::Values(BadPicture{"Missing", "Foo.png", nullptr, "missing asset: Foo.png"},
                      BadPicture{"NotAPicture", "Bad.png", "not a png", "bad asset: Bad.png"},
                      BadPicture{"Empty", "Empty.jpg", "", "bad asset: Empty.jpg"},
                      BadPicture{"PathOutsideTheFolder", "../secret.png", nullptr,
                                 "missing asset: ../secret.png"},
                      BadPicture{"SubFolder", "sub/x.png", nullptr, "missing asset: sub/x.png"},
                      BadPicture{"Backslash", "sub\\x.png", nullptr, "missing asset: sub\\x.png"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TextureCacheTest, RemoveAllForgetsTexturesButSpritesKeepTheirPictures) {
    writePng("a.png", 5, 5, 0x00ff00ffu);
    Scene* sc = stage();
    Sprite* s = Sprite::create("a.png");
    sc->addChild(s);
    Texture* before = s->texture();
    frames(1);
    director().textures().removeAll();
    EXPECT_EQ(director().textures().size(), 0u);
    frames(1);  // the pool is drained: only the sprite holds the picture now
    ASSERT_EQ(s->texture(), before);
    EXPECT_EQ(before->refCount(), 1);
    EXPECT_EQ(before->width(), 5);
    EXPECT_EQ(before->pixels()[1], 0xff);
    ASSERT_EQ(director().drawList().size(), 1u);
    EXPECT_EQ(director().drawList()[0].texture, before);
    // A new lookup decodes the file again into a new texture.
    EXPECT_NE(director().textures().get("a.png"), before);
}

TEST_F(TextureCacheTest, TextureFromPixelsOfTheWrongSizeIsThePlaceholder) {
    Texture* t = Texture::create("x", 2, 2, std::vector<uint8_t>(3));
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->width(), 64);
    Texture* u = Texture::create("y", 1, 1, {1, 2, 3, 4});
    EXPECT_FALSE(u->isPlaceholder());
    EXPECT_NE(t->id(), u->id());
}

// Damaged pictures: inputs that once crashed the decoder, and the pack's own PNG and JPEG cut
// short or with bytes flipped. Each gives a picture or the placeholder, and the decoders print
// nothing of their own.
TEST_F(TextureCacheTest, DamagedPicturesDecodeOrGiveThePlaceholderQuietly) {
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::filesystem::path regressions =
        std::filesystem::path(ABC_FUZZ_REGRESSIONS) / "picture";
    for (const auto& e : std::filesystem::directory_iterator(regressions))
        files.emplace_back(e.path().filename().string(), slurp(e.path()));
    ASSERT_FALSE(files.empty());
    for (const char* real : {"PlayArea_BG.jpg", "Object_1.png"}) {
        const std::string whole = slurp(std::filesystem::path(ABC_ASSET_DIR) / real);
        ASSERT_GT(whole.size(), 1000u) << real;
        const std::string ext = std::filesystem::path(real).extension().string();
        files.emplace_back("half" + ext, whole.substr(0, whole.size() / 2));
        files.emplace_back("header" + ext, whole.substr(0, 300));
        std::string flipped = whole;
        for (std::size_t i = 200; i < flipped.size(); i += 211) flipped[i] = char(~flipped[i]);
        files.emplace_back("flipped" + ext, flipped);
    }
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        writeFile(name, bytes);
        warnings.clear();
        ::testing::internal::CaptureStderr();
        Texture* t = director().textures().get(name);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(printed, "");
        if (t->isPlaceholder())
            EXPECT_EQ(warnings, std::vector<std::string>{"bad asset: " + name});
        else
            EXPECT_EQ(t->pixels().size(), std::size_t(t->width()) * t->height() * 4);
    }
}

}  // namespace

TEST_F(TextureCacheTest, ReleaseUnusedLetsGoOfPicturesNoNodeHoldsOldestFirst) {
    // 10 x 10 pixels: 400 bytes each.
    for (const char* name : {"held.png", "old.png", "mid.png", "new.png"}) writePng(name, 10, 10);
    TextureCache& cache = director().textures();
    Scene* sc = stage();
    Sprite* s = Sprite::create("held.png");
    sc->addChild(s);
    for (const char* name : {"old.png", "mid.png", "new.png"}) {
        cache.get(name);
        ReleasePool::instance().drain();
        cache.releaseUnused(SIZE_MAX);  // one pass each: "new" was held last
    }
    ReleasePool::instance().drain();
    EXPECT_EQ(cache.bytes(), 1600u);
    cache.releaseUnused(800);
    EXPECT_EQ(cache.size(), 3u) << "the oldest unused one goes first";
    EXPECT_EQ(cache.bytes(), 1200u);
    Texture* mid = cache.get("mid.png");  // a lookup counts as use
    cache.releaseUnused(400);
    EXPECT_EQ(cache.get("mid.png"), mid);
    cache.releaseUnused(0);
    EXPECT_EQ(cache.size(), 1u) << "only the sprite's picture is left";
    EXPECT_EQ(cache.get("held.png"), s->texture());
    // A frame lets go of unused pictures by itself, and a sprite's old picture is unused.
    s->setTexture("new.png");
    frames(1);
    EXPECT_EQ(s->texture()->refCount(), 2);
    EXPECT_EQ(cache.bytes(), 400u + 400u) << "new.png, and held.png kept within the budget";
}

// The shown box: the texels with any alpha and one texel around them, inside the picture.
TEST_F(TextureCacheTest, ShownBoxHoldsEveryVisibleTexelAndOneAroundIt) {
    auto picture = [](int w, int h, std::vector<std::pair<int, int>> visible) {
        std::vector<uint8_t> rgba(std::size_t(w * h * 4), 0);
        for (auto [x, y] : visible) rgba[std::size_t((y * w + x) * 4 + 3)] = 1;
        return Texture::create("box", w, h, std::move(rgba));
    };
    struct Case {
        const char* what;
        int w, h;
        std::vector<std::pair<int, int>> visible;
        Texture::Box want;
    } cases[] = {
        {"one texel inside", 10, 8, {{4, 3}}, {3, 2, 3, 3}},
        {"two corners apart", 10, 8, {{2, 1}, {7, 5}}, {1, 0, 8, 7}},
        {"at the edges", 10, 8, {{0, 0}, {9, 7}}, {0, 0, 10, 8}},
        {"nothing visible", 10, 8, {}, {0, 0, 0, 0}},
        {"one column", 1, 5, {{0, 2}}, {0, 1, 1, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture(c.w, c.h, c.visible)->shownBox(), c.want) << c.what;
    EXPECT_EQ(Texture::placeholder("missing.png")->shownBox(), (Texture::Box{0, 0, 64, 64}));
}

namespace {

// Decoding named pictures ahead on threads changes nothing get() gives or reports: a picture
// decoded ahead has the pixels of the file as get() reads it (a file rewritten since is decoded
// again), and a missing, damaged or outside name gives its placeholder and its one warning.
TEST_F(TextureCacheTest, PicturesDecodedAheadAreTheOnesGetDecodesWithTheSameWarnings) {
    for (int i = 0; i < 12; ++i)
        writePng("p" + std::to_string(i) + ".png", 5 + i, 3, 0x10203040u + i);
    writePng("changed.png", 4, 4, 0x11111111u);
    writeFile("bad.png", "not a png");
    std::vector<std::string> names = {"changed.png", "bad.png", "missing.png", "../outside.png"};
    for (int i = 0; i < 12; ++i) names.push_back("p" + std::to_string(i) + ".png");
    // One thread: some names are still waiting when get() asks for them.
    director().textures().decodeAhead(names, 1);
    // Rewritten after it may have been decoded: get() has the new pixels.
    writePng("changed.png", 4, 4, 0x22222222u);
    Texture* changed = director().textures().get("changed.png");
    EXPECT_EQ(changed->pixels()[0], 0x22);
    for (int i = 11; i >= 0; --i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        Texture* t = director().textures().get(name);
        SCOPED_TRACE(name);
        ASSERT_FALSE(t->isPlaceholder());
        EXPECT_EQ(t->width(), 5 + i);
        EXPECT_TRUE(t->decodable());
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(TextureCache::decode(name, w, h, rgba));
        EXPECT_EQ(t->pixels(), rgba);
    }
    for (const char* name : {"bad.png", "missing.png", "../outside.png"})
        EXPECT_TRUE(director().textures().get(name)->isPlaceholder()) << name;
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"bad asset: bad.png", "missing asset: missing.png",
                                        "missing asset: ../outside.png"}));
    director().textures().endDecodeAhead();
    EXPECT_EQ(director().textures().decodedNames().size(), 13u);
    EXPECT_EQ(director().textures().decodedNames().front(), "changed.png");
}

}  // namespace
