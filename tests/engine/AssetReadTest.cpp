// Reading an asset file by name: what is missing, what is there but cannot be read and what is
// too large are each named as such, once, and a font or picture over its size is refused
// before any of it is read. A name that leaves the asset folder finds nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

namespace fs = std::filesystem;

// A file of `bytes` bytes that takes no room (and no time to write).
void sparse(const fs::path& file, std::size_t bytes) {
    std::ofstream{file};
    fs::resize_file(file, bytes);
}

class AssetRead : public EngineTest {};

struct ReadCase {
    const char* what;
    void (*make)(const fs::path& file);  // puts something at the asset's place
    std::string warning;                 // after the name
    bool rootToo;  // the case holds for root as well (root reads files of mode 000)
};

class AssetReadCases : public AssetRead, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(AssetReadCases, AreNamedOnceAndReadNothing) {
    const ReadCase& c = GetParam();
    if (!c.rootToo && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    c.make(assetDir / "thing.bin");
    std::vector<uint8_t> out{1, 2, 3};
    EXPECT_FALSE(director().assets().read("thing.bin", out, 1000));
    EXPECT_FALSE(director().assets().read("thing.bin", out, 1000));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetReadCases,
    ::testing::Values(ReadCase{"Missing", [](const fs::path&) {}, "missing asset: thing.bin", true},
                      ReadCase{"Folder", [](const fs::path& f) { fs::create_directory(f); },
                               "unreadable asset: thing.bin (a folder)", true},
                      ReadCase{"Fifo",
                               [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                               "unreadable asset: thing.bin (not a regular file)", true},
                      ReadCase{"TooLarge", [](const fs::path& f) { sparse(f, 1001); },
                               "asset too large: thing.bin (1001 bytes, at most 1000)", true},
                      ReadCase{"NoPermission",
                               [](const fs::path& f) {
                                   std::ofstream{f} << "secret";
                                   ::chmod(f.c_str(), 0);
                               },
                               "unreadable asset: thing.bin (Permission denied)", false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AssetRead, AFileAtItsLimitIsReadWhole) {
    writeFile("exact.bin", std::string(1000, 'x'));
    std::vector<uint8_t> out;
    EXPECT_TRUE(director().assets().read("exact.bin", out, 1000));
    EXPECT_EQ(out.size(), 1000u);
    EXPECT_TRUE(warnings.empty());
}

// A font or a picture padded far past any real one: refused by name at once, and the game goes
// on with its stand-ins.
TEST_F(AssetRead, OversizedFontsAndPicturesAreRefusedBeforeReading) {
    sparse(assetDir / "Huge.ttf", kMaxFontBytes + 1);
    sparse(assetDir / "Huge.png", kMaxPictureBytes + 1);
    Label* label = Label::create("A", "Huge.ttf", 40);
    Sprite* sprite = Sprite::create("Huge.png");
    ASSERT_NE(sprite, nullptr);
    (void)label;
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "asset too large: Huge.ttf (" + std::to_string(kMaxFontBytes + 1) +
                                " bytes, at most " + std::to_string(kMaxFontBytes) + ")",
                            "asset too large: Huge.png (" + std::to_string(kMaxPictureBytes + 1) +
                                " bytes, at most " + std::to_string(kMaxPictureBytes) + ")"}));
}

TEST_F(AssetRead, AssetLocatorRefusesNamesThatLeaveTheFolder) {
    writeFile("ok.txt", "x");
    std::filesystem::create_directories(assetDir / "inner");
    writeFile("inner/deep.txt", "y");
    AssetLocator& a = director().assets();
    std::vector<uint8_t> data;
    EXPECT_TRUE(a.read("ok.txt", data));
    EXPECT_EQ(data, std::vector<uint8_t>{'x'});
    EXPECT_TRUE(a.exists("ok.txt"));
    for (const char* bad : {"inner/deep.txt", "..", "../ok.txt", "", "inner"}) {
        EXPECT_FALSE(a.exists(bad)) << bad;
        EXPECT_FALSE(a.read(bad, data)) << bad;
        EXPECT_TRUE(data.empty()) << bad;
    }
}

}  // namespace
