#pragma once
// The fixture every engine test uses: a fresh director with warnings captured, a temporary
// asset folder, and a running scene on demand. Tear-down resets the director, so anything a
// test leaks shows up under LeakSanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    // A scene run with runWithScene: on stage at once.
    eng::Scene* stage();
    // n frames of dt seconds each.
    void frames(int n, float dt = kFrame);
    // Writes a PNG of w x h pixels, every pixel `rgba`, into the asset folder.
    void writePng(const std::string& name, int w, int h, uint32_t rgba = 0xff0000ffu);
    void writeFile(const std::string& name, const std::string& bytes);
    int warningCount(const std::string& text) const;

    std::filesystem::path assetDir;
    std::vector<std::string> warnings;
};

// Counts live instances, so tests can see that an object really was freed.
template <class Base>
class Counted : public Base {
public:
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
