#include "LearningFixture.h"

#include <functional>

#include "game/scene_base/SceneManager.h"

namespace learning_test {

void LearningTest::launch(int w, int h) {
    width = w;
    height = h;
    headless::Options options;
    options.width = w;
    options.height = h;
    options.assets = ABC_ASSET_DIR;
    runner = std::make_unique<headless::Runner>(options);
    runner->launch();
}

double LearningTest::enterLearning() {
    const std::size_t from = mark();
    SceneManager::OnLearn_Part1();
    runner->frame();
    for (const json& line : logFrom(from, "scene")) {
        if (line["name"] == "Learn_Part1") return line["t"].get<double>();
    }
    ADD_FAILURE() << "the learning scene did not enter";
    return runner->time();
}

json LearningTest::dump() const { return json::parse(runner->dumpJson()); }

const json* LearningTest::findNode(const json& tree, const std::string& name) {
    if (tree.value("name", "") == name) return &tree;
    if (!tree.contains("children")) return nullptr;
    for (const json& child : tree["children"]) {
        if (const json* found = findNode(child, name)) return found;
    }
    return nullptr;
}

json LearningTest::node(const std::string& name) const {
    const json doc = dump();
    if (const json* found = findNode(doc["scene"], name)) return *found;
    ADD_FAILURE() << "no node named " << name << " in the running scene";
    return json();
}

eng::Vec2 LearningTest::viewCentreOf(const std::string& name) const {
    const json box = node(name)["worldBox"];
    if (!box.is_array()) return {-1000, -1000};
    const float cx = box[0].get<float>() + box[2].get<float>() / 2;
    const float cy = box[1].get<float>() + box[3].get<float>() / 2;
    return {cx, static_cast<float>(height) - cy};
}

void LearningTest::tapNode(const std::string& name) { runner->tap(viewCentreOf(name)); }

void LearningTest::tapDesign(float x, float y) {
    const float gx = x * static_cast<float>(width) / 1136.0f;
    const float gy = y * static_cast<float>(height) / 640.0f;
    runner->tap({gx, static_cast<float>(height) - gy});
}

std::vector<json> LearningTest::logFrom(std::size_t from, const std::string& kind) const {
    std::vector<json> lines;
    const auto& log = runner->log();
    for (std::size_t i = from; i < log.size(); ++i) {
        json line = json::parse(log[i]);
        if (kind.empty() || line.value("kind", "") == kind) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Effect> LearningTest::effectsFrom(std::size_t from) const {
    std::vector<Effect> effects;
    for (const json& line : logFrom(from, "effect")) {
        effects.push_back({line["t"].get<double>(), line["file"].get<std::string>()});
    }
    return effects;
}

std::vector<std::string> LearningTest::effectFilesFrom(std::size_t from) const {
    std::vector<std::string> files;
    for (const Effect& e : effectsFrom(from)) files.push_back(e.file);
    return files;
}

double LearningTest::tapAndTime(const std::string& name) {
    const std::size_t from = mark();
    tapNode(name);
    const std::vector<Effect> effects = effectsFrom(from);
    return effects.empty() ? -1.0 : effects.front().t;
}

}  // namespace learning_test
