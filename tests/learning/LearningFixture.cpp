/*
 * Drives the headless game into its learning scene and turns the JSON log into times, effects and
 * layer names. A launch comes first, because the other helpers work on the runner it starts.
 * Helpers that time an action take a log position before it, so they read only the lines it
 * caused.
 */
#include "LearningFixture.h"

#include "game/scene_base/SceneManager.h"

namespace learning_test {

void LearningTest::launch(int width, int height) {
    headless::Options options;
    options.width = width;
    options.height = height;
    options.assets = ABC_ASSET_DIR;
    options.quiet = true;
    start(options);
}

double LearningTest::enterLearning() {
    const std::size_t since = mark();
    SceneManager::OnLearn_Part1();
    runner->frame();
    for (const json& line : logOf("scene", since)) {
        if (line["name"] == "Learn_Part1") return line["t"].get<double>();
    }
    ADD_FAILURE() << "the learning scene did not enter";
    return runner->time();
}

std::string LearningTest::runningLayer() const {
    const json doc = dump();
    const json& children = doc["scene"]["children"];
    return children.empty() ? "" : children[0].value("type", "");
}

void LearningTest::tapDesign(float x, float y) {
    const auto& o = runner->options();
    const float gx = x * static_cast<float>(o.width) / 1136.0f;
    const float gy = y * static_cast<float>(o.height) / 640.0f;
    // In a 1024 x 768 window the design point (568, 160) becomes (512, 192), still measured from
    // the bottom, so it is converted before the tap.
    tap(headless_test::glToView({gx, gy}, static_cast<float>(o.height)));
}

double LearningTest::tapAndTime(const std::string& name) {
    const std::size_t since = mark();
    tapNode(name);
    const std::vector<Effect> effects = timedEffectsSince(since);
    // Log times start at 0, so -1 cannot pass for a real one.
    return effects.empty() ? -1.0 : effects.front().t;
}

std::vector<Effect> LearningTest::timedEffectsSince(std::size_t since) const {
    std::vector<Effect> effects;
    for (const json& line : logOf("effect", since)) {
        effects.push_back({line["t"].get<double>(), line["file"].get<std::string>()});
    }
    return effects;
}

}  // namespace learning_test
