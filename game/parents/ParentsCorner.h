#pragma once
// The parents' corner, reached from the menu through the parent gate: music volume, voice and
// effects volume, keeping the music off across launches, the careful tracing mode, when the
// write board comes and whether its judge counts stroke order, how often
// each letter has been traced (with a reset that asks to be tapped twice) and the version.
// Every control writes the settings store at once (and flushes it); the volumes are applied
// by the audio service as they change. The back button returns to a new main menu.
//
// The 1136 x 640 design is scaled by minScale and centred (parents::CentredLayout). Only
// touches-began acts: the first control hit acts.
#include "engine/core/Math.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/StoredSettings.h"
#include "game/letters/LetterCatalogue.h"
#include "game/scene_base/SceneShell.h"

// The layout fields, touchListener and touchPoint are the shell's (SceneShell.h).
class ParentsCorner : public scene_base::SceneShell {
public:
    static constexpr int kVolumeSteps = 10;  // a bar of ten segments, 10 % each
    static constexpr int kLetters = letters::kLetterCount;
    // The choices' pills, a little smaller than their picture so that six rows fit.
    static constexpr float kChoiceScale = 0.85f;

    static ParentsCorner* create();
    ~ParentsCorner() override = default;
    const char* typeName() const override { return "ParentsCorner"; }

    bool init() override;
    void onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent* event) override;

private:
    friend ParentsCorner* scene_base::create<ParentsCorner>();
    ParentsCorner() = default;

    // One volume: - and + step by 10 %, a segment sets its own level (segment k = 10 k %).
    struct VolumeRow {
        const stored::Volume* volume = nullptr;  // stored::kMusic or stored::kEffects
        eng::Sprite* minus = nullptr;
        eng::Sprite* plus = nullptr;
        eng::Sprite* bars[kVolumeSteps] = {};
        eng::Label* value = nullptr;  // "70%"
    };

    void buildVolumeRow(VolumeRow& row, const char* prefix, const char* caption, float y);
    eng::Sprite* addChoice(const std::string& name, const char* text, eng::Vec2 designAt);
    eng::Label* addCaption(const std::string& name, const char* text, float y);
    void buildProgress();

    // Show the stored values.
    void refreshVolume(const VolumeRow& row);
    void refreshChoices();
    void refreshProgress();

    // Touch actions; true when the point hit the row.
    bool touchVolume(const VolumeRow& row);
    void goBack();
    void tapReset();

    // Owned by the scene graph.
    eng::Sprite* cornerBackground = nullptr;
    eng::Sprite* cornerPanel = nullptr;
    eng::Label* cornerTitle = nullptr;
    eng::Sprite* backButton = nullptr;
    VolumeRow music;
    VolumeRow effects;
    eng::Sprite* keepMusicOffChoices[2] = {};                        // No, Yes
    eng::Sprite* tracingChoices[stored::kCarefulTracingModes] = {};  // Off, 60, 40, 25 units
    eng::Sprite* writeStepChoices[stored::kWriteStepModes] = {};     // Never, Pencil, By itself
    eng::Sprite* strictOrderChoices[2] = {};                         // Relaxed, Strict
    eng::Sprite* leftHandedChoice = nullptr;                         // "LeftHanded": lit while on
    eng::Sprite* progressTiles[kLetters] = {};
    eng::Label* progressCounts[kLetters] = {};
    eng::Sprite* resetButton = nullptr;
    eng::Label* resetLabel = nullptr;
    eng::Label* versionLabel = nullptr;
    eng::Sprite* childrenButton = nullptr;  // the children's page: profiles and reports
    eng::Label* privacyLine = nullptr;

    bool resetAsking = false;  // the first tap of the reset was made; the next one resets
    int resetAskSerial = 0;    // which ask the pending time-out belongs to
};
