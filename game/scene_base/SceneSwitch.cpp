#include "game/scene_base/SceneSwitch.h"

#include <string>
#include <utility>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/profiles/PlayHistory.h"

namespace scene_base {

namespace {
SwitchGate& gate() {
    static SwitchGate g;
    return g;
}

// Questions put to the gate so far: a resume runs only while its question is the latest, so
// that a switch made since (or a newer wait) is not undone when older files arrive.
unsigned& questions() {
    static unsigned n = 0;
    return n;
}

bool ask(const char* name, std::function<void()> then) {
    const unsigned question = ++questions();
    return gate()(name, [question, then = std::move(then)] {
        if (question == questions()) then();
    });
}
}  // namespace

void setSwitchGate(SwitchGate g) {
    gate() = std::move(g);
}

bool whenFilesAtHand(const char* part, std::function<void()> then) {
    return !gate() || ask(part, std::move(then));
}

bool switchScene(const char* sceneName, LayerFactory create, SceneDressing dress) {
    if (gate()) {
        const std::string name = sceneName ? sceneName : "";
        auto resume = [name, create, dress] {
            SwitchGate held = std::move(gate());  // the resumed switch is not asked again
            gate() = nullptr;
            switchScene(name.c_str(), create, dress);
            gate() = std::move(held);
        };
        if (!ask(sceneName, resume)) return true;  // made once the files are there
    }
    eng::Director& director = eng::director();
    // The running scene's sprites keep their textures; the new scene loads its own afresh.
    director.textures().removeAll();

    eng::Layer* layer = create ? create() : nullptr;
    eng::Scene* scene = layer ? eng::Scene::create() : nullptr;
    if (!scene) {
        director.diagnostics().warn(std::string("could not create scene ") +
                                    (sceneName ? sceneName : "(unnamed)") +
                                    "; staying on the current scene");
        return false;
    }
    scene->addChild(layer);
    if (dress) dress(scene, layer);
    history::countPlayTime(scene);

    if (director.runningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    return true;
}

}  // namespace scene_base
