#include "game/scene_base/SceneManager.h"

#include "game/learning/LearningScene.h"
#include "game/menu/MainMenu.h"
#include "game/scene_base/SceneSwitch.h"
#include "game/tracing/TracingScene.h"

void SceneManager::OnMainMenu() {
    scene_base::switchScene("MainMenu",
                            [] { return static_cast<eng::Layer*>(MainMenu::create()); });
}

void SceneManager::OnLearn_Part1() {
    scene_base::switchScene("Learn_Part1",
                            [] { return static_cast<eng::Layer*>(Learn_Part1::create()); });
}

void SceneManager::OnLearn_Part2_Trace() {
    scene_base::switchScene("Learn_Part2_Trace",
                            [] { return static_cast<eng::Layer*>(Learn_Part2_Trace::create()); });
}
