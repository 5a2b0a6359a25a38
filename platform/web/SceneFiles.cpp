// abc-trail-scene-files: plays the game on the headless runner and writes which asset files
// each scene reads and plays, as JSON: {"MainMenu": [...], "ParentGate": [...] (the menu's
// panel built when first opened), "Learn_Part2_Trace": [...], ..., "launchMusic": [...]}, the
// last the music the launch starts (heard only after the first touch, so the browser fetches it
// just after the first frame rather than before).
// The browser's loader fetches the menu's files before the game starts and the others in the
// background, scene by scene, and a switch to a scene (or the parent gate's first opening)
// waits until its files are there. The
// web build runs it with node on the asset pack, so the lists follow the game's own code.
//   node abc-trail-scene-files.js ASSET_DIR OUT.json
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/scene_base/SceneManager.h"
#include "platform/headless/Runner.h"

namespace {

// The files named by "file" fields of the log lines from `from` on (music and effects).
void soundsLogged(const std::vector<std::string>& log, std::size_t from,
                  std::set<std::string>& out) {
    const std::string key = "\"file\":\"";
    for (std::size_t i = from; i < log.size(); ++i) {
        const std::size_t at = log[i].find(key);
        if (at == std::string::npos) continue;
        const std::size_t start = at + key.size();
        const std::size_t end = log[i].find('"', start);
        if (end != std::string::npos) out.insert(log[i].substr(start, end - start));
    }
}

const eng::Node* findNamed(const eng::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->name() == name) return node;
    for (const eng::Node* child : node->children())
        if (const eng::Node* hit = findNamed(child, name)) return hit;
    return nullptr;
}

// A tap on the centre of the running scene's node `name` (view pixels, origin top left).
bool tapNode(headless::Runner& runner, const std::string& name) {
    const eng::Node* node = findNamed(eng::director().runningScene(), name);
    if (!node) return false;
    const eng::Size size = node->contentSize();
    const eng::Rect box = node->nodeToWorld().applyRect({0, 0, size.width, size.height});
    const float height = float(runner.options().height);
    runner.tap({box.origin.x + box.size.width / 2, height - (box.origin.y + box.size.height / 2)});
    return true;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: abc-trail-scene-files ASSET_DIR OUT.json\n";
        return 2;
    }
    headless::Options options;
    options.assets = argv[1];
    options.quiet = true;
    headless::Runner runner(options);
    std::set<std::string> reads;
    eng::director().assets().setReadHook([&reads](const std::string& name) { reads.insert(name); });

    std::vector<std::pair<std::string, std::set<std::string>>> scenes;
    // One scene (or part of one): what it reads while `play` runs, and what it plays; a second
    // record of the same name adds to the first.
    auto record = [&](const std::string& scene, auto play) {
        reads.clear();
        const std::size_t from = runner.log().size();
        play();
        std::set<std::string> files = reads;
        soundsLogged(runner.log(), from, files);
        for (auto& [name, known] : scenes) {
            if (name == scene) return known.insert(files.begin(), files.end());
        }
        scenes.emplace_back(scene, std::move(files));
    };
    std::set<std::string> launchMusic;
    bool ok = true;
    // The menu from launch; its parent gate, built when first opened (the browser fetches its
    // files just after the menu's first frame); and the click of a button tapped on the menu.
    record("MainMenu", [&] {
        ok = runner.launch();
        for (const std::string& line : runner.log())
            if (line.find("\"kind\":\"music\"") != std::string::npos)
                soundsLogged({line}, 0, launchMusic);
        runner.wait(1.5);
    });
    record("ParentGate", [&] {
        ok = ok && tapNode(runner, "parentsButton");
        runner.wait(0.2);
        runner.tap({1, 1});  // beside the gate's card: closes it
        runner.wait(0.2);
    });
    record("MainMenu", [&] {
        ok = ok && tapNode(runner, "tracingButton");
        runner.wait(0.1);
    });
    record("Learn_Part2_Trace", [&] {
        runner.wait(4);
        // The completion card's pictures and voices come with the first letter traced; the
        // game has them in its own tables, read when the card opens.
    });
    record("Learn_Part1", [&] {
        SceneManager::OnLearn_Part1();
        runner.wait(8);
    });
    record("ParentsCorner", [&] {
        SceneManager::OnParentsCorner();
        runner.wait(2);
    });
    if (!ok) {
        std::cerr << "abc-trail-scene-files: the game did not reach its menu\n";
        return 1;
    }
    scenes.emplace_back("launchMusic", launchMusic);

    std::string json = "{\n";
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        json += "  " + jsonString(scenes[i].first) + ": [";
        bool first = true;
        for (const std::string& f : scenes[i].second) {
            json += (first ? "" : ", ") + jsonString(f);
            first = false;
        }
        json += i + 1 < scenes.size() ? "],\n" : "]\n";
    }
    json += "}\n";
    std::ofstream out(argv[2], std::ios::binary);
    out << json;
    if (!out.flush()) {
        std::cerr << "abc-trail-scene-files: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
