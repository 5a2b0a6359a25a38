// The shared game-test fixture, on the real launch path.
#include "engine/runtime/Director.h"
#include "support/HeadlessTest.h"

namespace {

using headless_test::json;

// Adds nothing to the shared fixture; the tests below check the helpers it supplies.
class Fixture : public headless_test::HeadlessTest {};

TEST_F(Fixture, LaunchesTheGameAndReadsItsLog) {
    std::vector<json> scenes = logOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    json d = dump();
    EXPECT_EQ(scenes[0]["name"], d["scene"]["children"][0]["type"])
        << "the scene line names the layer class the dump shows";
    EXPECT_TRUE(logOf("warning").empty()) << "a first launch on a fresh settings file";

    // The mark is taken before the request, so the launch lines checked above stay out of the
    // later counts.
    std::size_t m = mark();
    eng::director().host().request("RateGame");
    waitFrames(3);
    std::vector<json> later = logSince(m);
    // The request logs one line at once, and the three frames after it add none.
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0]["call"], "RateGame");
    EXPECT_EQ(logOf("host", m).size(), 1u);
    EXPECT_EQ(eng::director().frames(), 3u);
}

TEST_F(Fixture, SecondStartKeepsTheSettingsFile) {
    eng::director().settings().setBool("Probe", true);
    eng::director().settings().flush();
    start();
    // The fallback is false, so true can only come from the stored value.
    EXPECT_TRUE(eng::director().settings().getBool("Probe", false));
}

}  // namespace
