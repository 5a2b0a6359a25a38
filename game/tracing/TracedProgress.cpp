// The tracing scene's progress: a tick per reached checkpoint, the count of each finished
// letter, the stars on the stand's tiles, and the celebration of the whole alphabet.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameState.h"
#include "game/profiles/PlayHistory.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/Progress.h"
#include "game/tracing/TracingScene.h"
#include "game/writing/WriteProgress.h"

namespace {

constexpr const char* kTick = "Tick.mp3";
constexpr const char* kStarPicture = "Stand_Star.png";
constexpr const char* kWholeAlphabetVoice = "WholeAlphabet.mp3";
constexpr const char* kWholeNumbersVoice = "WholeNumbers.mp3";
constexpr const char* kBurst = "explosion_01.plist";
constexpr const char* kStarBurst = "comp_star.plist";
// The star sits on the tile's upper right corner (tile pixels), above the label.
constexpr eng::Vec2 kStarOnTile{70, 72};
constexpr eng::Vec2 kWrittenStarOnTile{70, 46};
constexpr int kStarZ = 5;
// The whole-alphabet line follows the card's spoken object name (2.0 s after the card,
// which opens 0.9 s after the fill).
constexpr float kWholeAlphabetDelay = 3.9f;
constexpr float kWaveGap = 0.3f;
constexpr int kWaveCount = 4;

}  // namespace

void Learn_Part2_Trace::tickReachedCheckpoints() {
    const int reached = checkpointChain.reachedCount(symbol());
    if (reached > reachedSeen && alertShown == 0) CallSound(kTick);
    reachedSeen = reached;
}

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
    if (page < 1 || page > letters::pageCount(tracingSet)) return;
    eng::SettingsStore& settings = eng::director().settings();
    for (int k = 1; k <= kTileCount; ++k) {
        if (!standStars[k - 1]) {
            eng::Sprite* star = eng::Sprite::create(kStarPicture);
            star->setName("standStars[" + std::to_string(k) + "]");
            star->setPosition(kStarOnTile);
            tile(k)->addChild(star, kStarZ);
            standStars[k - 1] = star;
        }
        const int letter =
            letters::symbolId(tracingSet, letters::symbolOnTile(tracingSet, page, k));
        standStars[k - 1]->setVisible(tracing::tracedCount(settings, letter) > 0);
        // A second star once the letter has been written from memory without support.
        if (!standWrittenStars[k - 1]) {
            eng::Sprite* star = eng::Sprite::create(kStarPicture);
            star->setName("standWrittenStars[" + std::to_string(k) + "]");
            star->setPosition(kWrittenStarOnTile);
            tile(k)->addChild(star, kStarZ);
            standWrittenStars[k - 1] = star;
        }
        const std::string key = letters::symbolKey(letter);
        standWrittenStars[k - 1]->setVisible(!key.empty() &&
                                             writing::readWriteProgress(settings, key).mastered);
    }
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
