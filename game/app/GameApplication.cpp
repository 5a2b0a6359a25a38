#include "game/app/GameApplication.h"

#include <cstdio>
#include <memory>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/app/SpokenFiles.h"
#include "game/app/StoredSettings.h"
#include "game/menu/MainMenu.h"
#include "game/profiles/PlayHistory.h"
#include "game/profiles/ProfileChooser.h"
#include "game/profiles/Profiles.h"
#include "game/scene_base/CommonFiles.h"

namespace {

constexpr const char* kViewName = "My Game";
constexpr const char* kMusic = scene_base::kMusicTrack;
constexpr float kFrameInterval = 1.0f / 60.0f;  // 0.016666668 s

}  // namespace

bool GameApplication::onLaunch() {
    eng::Director& director = eng::director();
    stored::nameCountKeys();
    // The drawing surface's view, unless the platform already installed one.
    if (!director.glView()) director.setGLView(std::make_unique<eng::GLView>(kViewName));

    // Voice lines duck the music; named before anything plays.
    director.ducking().setVoiceFilter(game::isSpokenFile);

    Level_Index = 1;
    DressUp_Index = 1;
    Tool_Index = 1;
    Learn_Next_BG = 1;
    NEXT = 1;

    director.setDisplayStats(false);
    director.setFrameInterval(kFrameInterval);

    // Music is on at every launch, whatever was stored before, unless a parent chose to
    // keep it off: then "SoundOn" stays as the music switch left it.
    // Each child's progress is read through the chosen child's keys.
    profiles::install();
    history::restartPlayTime();
    eng::SettingsStore& settings = director.settings();
    const bool keepMusicOff = stored::get(settings, stored::kKeepMusicOff);
    if (!keepMusicOff) {
        stored::set(settings, stored::kSoundOn, true);
        settings.flush();
    }

    // Background music, at the stored volumes (only a changed volume is logged).
    stored::applyVolumes();
    if (!keepMusicOff || stored::get(settings, stored::kSoundOn))
        director.audio().playMusic(kMusic, true);

    // The main menu is the first scene. Without it the game has nothing to show: say which
    // scene failed and report the failed launch, for the platform to stop rather than run an
    // empty window.
    // With two or more children, who is playing is asked first.
    const bool choose = profiles::count() > 1;
    eng::Scene* scene = choose ? ProfileChooser::createScene() : MainMenu::createScene();
    if (!scene) {
        std::fprintf(stderr, "ABC Trail: could not create the first scene (%s)\n",
                     choose ? "ProfileChooser" : "MainMenu");
        return false;
    }
    history::countPlayTime(scene);
    director.runWithScene(scene);
    return true;
}

void GameApplication::onBackground() {
    eng::director().stopAnimation();
}

void GameApplication::onForeground() {
    eng::director().startAnimation();
}

void GameApplication::setGLContextAttributes() {
    eng::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisampling = 0;
    eng::GLView::setContextAttrs(attrs);
}
