// What the launch does with the corner's settings: stored volumes reach the audio service
// before the music starts, and "KeepMusicOff" stops the launch from forcing the music on.
#include "ParentsFixture.h"

namespace parents_test {
namespace {

using LaunchSettingsTest = ParentsTest;

// A launch log line in brief.
std::string brief(const json& e) {
    const std::string kind = e["kind"];
    if (kind == "setting")
        return "setting " + e["key"].get<std::string>() + "=" + e["value"].dump();
    if (kind == "volume")
        return "volume " + e["channel"].get<std::string>() + "=" + e["value"].dump();
    if (kind == "music") return "music " + e["op"].get<std::string>();
    return kind;
}

TEST_F(LaunchSettingsTest, StoredSettingsShapeTheLaunch) {
    struct Case {
        const char* stored;
        std::vector<std::string> launch;
    };
    const std::vector<std::string> tail = {"host", "scene"};
    const Case cases[] = {
        {"", {"setting SoundOn=true", "flush", "music play"}},
        {"SoundOn=false\nKeepMusicOff=false\n", {"setting SoundOn=true", "flush", "music play"}},
        {"MusicVolume=40\nEffectsVolume=60\n",
         {"setting SoundOn=true", "flush", "volume music=40", "volume effects=60", "music play"}},
        {"MusicVolume=100\nEffectsVolume=250\n", {"setting SoundOn=true", "flush", "music play"}},
        {"SoundOn=false\nKeepMusicOff=true\nMusicVolume=0\n", {"volume music=0"}},
        {"SoundOn=true\nKeepMusicOff=true\n", {"music play"}},
        {"KeepMusicOff=true\n", {"music play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        relaunchWithSettings(c.stored);
        std::vector<std::string> got;
        for (const json& e : logSince(0)) got.push_back(brief(e));
        std::vector<std::string> want = c.launch;
        want.insert(want.end(), tail.begin(), tail.end());
        EXPECT_EQ(got, want);
    }
}

}  // namespace
}  // namespace parents_test
