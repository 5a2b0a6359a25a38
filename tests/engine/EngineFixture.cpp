/*
 * Sets up and clears away the surroundings of one engine test. SetUp resets the director, routes
 * warnings into a vector and points the assets at an empty folder; the helpers then fill that
 * folder or step the main loop, and TearDown undoes it all. A derived SetUp has to call this one
 * before it uses any helper.
 */
#include "tests/engine/EngineFixture.h"

#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>

using namespace eng;

void EngineTest::SetUp() {
    Director::reset();
    ReleasePool::instance().drain();
    director().diagnostics().setQuiet(true);
    // The lambda holds this, so the sink must not be used after the fixture is gone.
    director().diagnostics().setSink([this](const std::string& w) { warnings.push_back(w); });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which would turn one folder into nested ones.
    std::replace(name.begin(), name.end(), '/', '_');
    // One folder per test and process: two runs at once (two builds, two checkouts) must not
    // write into each other's files.
    assetDir = std::filesystem::temp_directory_path() /
               ("abc-engine-tests-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(assetDir);
    std::filesystem::create_directories(assetDir);
    director().assets().setRoot(assetDir.string());
}

void EngineTest::TearDown() {
    Director::reset();
    std::filesystem::remove_all(assetDir);
}

Scene* EngineTest::stage() {
    Scene* s = Scene::create();
    director().runWithScene(s);
    return s;
}

void EngineTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) director().mainLoop(dt);
}

void EngineTest::writePng(const std::string& name, int w, int h, uint32_t rgba) {
    std::vector<uint8_t> px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // Red is the highest byte: 0xff0000ff gives 255, 0, 0, 255, opaque red.
        px[i] = uint8_t(rgba >> 24), px[i + 1] = uint8_t(rgba >> 16);
        px[i + 2] = uint8_t(rgba >> 8), px[i + 3] = uint8_t(rgba);
    }
    std::string path = (assetDir / name).string();
    // A failed ASSERT leaves just this function; the calling test goes on.
    ASSERT_NE(stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4), 0) << path;
}

void EngineTest::writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(assetDir / name, std::ios::binary) << bytes;
}

int EngineTest::warningCount(const std::string& text) const {
    return int(std::count(warnings.begin(), warnings.end(), text));
}
