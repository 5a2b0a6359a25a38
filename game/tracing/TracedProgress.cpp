// The tracing scene's progress: the count of each finished letter, the stars on the stand's
// tiles, and the celebration of the whole alphabet. (The tick per reached checkpoint is the
// chain's listener ReachTick.)
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/profiles/PlayHistory.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/Progress.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr const char* kWholeAlphabetVoice = "WholeAlphabet.mp3";
constexpr const char* kWholeNumbersVoice = "WholeNumbers.mp3";
constexpr const char* kBurst = "explosion_01.plist";
constexpr const char* kStarBurst = "comp_star.plist";
// The whole-alphabet line follows the card's spoken object name (2.0 s after the card,
// which opens 0.9 s after the fill).
constexpr float kWholeAlphabetDelay = 3.9f;
constexpr float kWaveGap = 0.3f;
constexpr int kWaveCount = 4;

}  // namespace

void Learn_Part2_Trace::recordTracedLetter() {
    eng::SettingsStore& settings = eng::director().settings();
    if (tracing::countTraced(settings, symbol()) == 0) return;
    history::recordStar(settings);
    settings.flush();
    markTracedTiles(NEXT);
    if (Tool_Index == letters::symbolCount(tracingSet) &&
        tracing::wholeSetTraced(settings, tracingSet))
        playWholeAlphabetCelebration();
}

void Learn_Part2_Trace::markTracedTiles(int page) {
    letterStand.markStars(tracingSet, page, eng::director().settings());
}

void Learn_Part2_Trace::showStoredProgress() {
    eng::Scene* scene = eng::director().runningScene();
    if (!scene) return;
    for (eng::Node* child : scene->children())
        if (auto* trace = dynamic_cast<Learn_Part2_Trace*>(child)) trace->markTracedTiles(NEXT);
}

// Waves of bursts around the card and the spoken line, once the card has said its words.
void Learn_Part2_Trace::playWholeAlphabetCelebration() {
    const struct {
        float x, y;
        const char* file;
    } points[] = {{300, 500, kBurst},
                  {836, 500, kBurst},
                  {300, 160, kStarBurst},
                  {836, 160, kStarBurst},
                  {568, 560, kBurst}};
    run(eng::Sequence::create(
        {eng::DelayTime::create(kWholeAlphabetDelay), eng::CallFunc::create([this] {
             CallSound(tracingSet == letters::SymbolSet::Digits ? kWholeNumbersVoice
                                                                : kWholeAlphabetVoice);
         })}));
    for (int wave = 0; wave < kWaveCount; ++wave) {
        std::vector<eng::Action*> steps;
        for (const auto& p : points) {
            const eng::Vec2 at = GetPositionMinLetter(p.x, p.y);
            const char* file = p.file;
            steps.push_back(
                eng::CallFunc::create([this, at, file] { CallPartical(at.x, at.y, file); }));
        }
        run(eng::Sequence::create({eng::DelayTime::create(kWholeAlphabetDelay + wave * kWaveGap),
                                   eng::Spawn::create(std::move(steps))}));
    }
}
