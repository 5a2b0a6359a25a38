#include "game/scene_base/SceneSwitch.h"

#include <string>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/profiles/PlayHistory.h"

namespace scene_base {

bool switchScene(const char* sceneName, LayerFactory create, SceneDressing dress) {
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
