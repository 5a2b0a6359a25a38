// The headless log's record of the music stepping down under a voice and coming back.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Director.h"
#include "engine/services/MusicDucking.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

class VoiceDuckingTest : public TracingTest {};

constexpr double kHold = eng::MusicDucker::kHoldSeconds;

// A colour name ducks the music in the frame it starts, for as long as it lasts and the hold
// after it; a click does not.
TEST_F(VoiceDuckingTest, AColourNameDucksTheMusicForItsLength) {
    openLetter(1);
    const double length = eng::director().audio().soundSeconds("redColor.mp3");
    ASSERT_GT(length, 0.2);
    std::size_t since = mark();
    tapName(swatchName(3));
    wait(length + kHold + 0.5);
    const double spoken = effectTime("redColor.mp3", since);
    const std::vector<json> ducks = logOf("duck", since);
    ASSERT_EQ(ducks.size(), 2u);
    EXPECT_EQ(ducks[0]["op"], "down");
    EXPECT_DOUBLE_EQ(ducks[0]["t"].get<double>(), spoken);
    EXPECT_EQ(ducks[1]["op"], "up");
    EXPECT_NEAR(ducks[1]["t"].get<double>() - spoken, length + kHold, kSlack);

    since = mark();
    tapName("musicButton");
    wait(0.5);
    EXPECT_TRUE(logOf("duck", since).empty()) << "a click is no voice";
}

// A second voice while the first still speaks keeps the music down: one step down, one back.
TEST_F(VoiceDuckingTest, OverlappingVoicesDuckOnce) {
    openLetter(1);
    const std::size_t since = mark();
    eng::AudioService& audio = eng::director().audio();
    audio.playEffect("Alphabet_1.mp3", false, 1, 0, 1);
    wait(0.1);
    audio.playEffect("Alphabet_name_1.mp3", false, 1, 0, 1);
    wait(3.0);
    const std::vector<json> ducks = logOf("duck", since);
    ASSERT_EQ(ducks.size(), 2u);
    EXPECT_EQ(ducks[0]["op"], "down");
    EXPECT_EQ(ducks[1]["op"], "up");
    EXPECT_NEAR(ducks[1]["t"].get<double>() - ducks[0]["t"].get<double>(),
                0.1 + audio.soundSeconds("Alphabet_name_1.mp3") + kHold, kSlack);
}

}  // namespace
}  // namespace tracing_test
