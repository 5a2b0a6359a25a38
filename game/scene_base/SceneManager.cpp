/*
 * Each method names a destination and gives switchScene a lambda that creates its layer, so the
 * layer is built when that lambda is called and not while the arguments are prepared. The methods
 * hold no state and differ only in name and layer type, except that the main menu passes a second
 * lambda to finish its scene. The casts give the creating lambdas a common eng::Layer* result.
 */
#include "game/scene_base/SceneManager.h"

#include "game/learning/LearningScene.h"
#include "game/menu/MainMenu.h"
#include "game/parents/ChildReport.h"
#include "game/parents/ChildrenPage.h"
#include "game/parents/NamePage.h"
#include "game/parents/ParentsCorner.h"
#include "game/profiles/ProfileChooser.h"
#include "game/scene_base/SceneSwitch.h"
#include "game/tracing/TracingScene.h"

void SceneManager::OnMainMenu() {
    scene_base::switchScene(
        "MainMenu", [] { return static_cast<eng::Layer*>(MainMenu::create()); },
        [](eng::Scene* scene, eng::Layer* menu) {
            // The downcast holds because the lambda above creates a MainMenu; change both
            // together. The gate is added to the scene, not to the layer.
            static_cast<MainMenu*>(menu)->addGateTo(scene);
        });
}

void SceneManager::OnLearn_Part1() {
    scene_base::switchScene("Learn_Part1",
                            [] { return static_cast<eng::Layer*>(Learn_Part1::create()); });
}

void SceneManager::OnLearn_Part2_Trace() {
    scene_base::switchScene("Learn_Part2_Trace",
                            [] { return static_cast<eng::Layer*>(Learn_Part2_Trace::create()); });
}

void SceneManager::OnParentsCorner() {
    scene_base::switchScene("ParentsCorner",
                            [] { return static_cast<eng::Layer*>(ParentsCorner::create()); });
}

void SceneManager::OnProfileChooser() {
    scene_base::switchScene("ProfileChooser",
                            [] { return static_cast<eng::Layer*>(ProfileChooser::create()); });
}

void SceneManager::OnChildrenPage() {
    scene_base::switchScene("ChildrenPage",
                            [] { return static_cast<eng::Layer*>(ChildrenPage::create()); });
}

void SceneManager::OnChildReport() {
    scene_base::switchScene("ChildReport",
                            [] { return static_cast<eng::Layer*>(ChildReport::create()); });
}

void SceneManager::OnNamePage() {
    scene_base::switchScene("NamePage",
                            [] { return static_cast<eng::Layer*>(NamePage::create()); });
}
