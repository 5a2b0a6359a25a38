#include "game/app/StoredSettings.h"

#include <algorithm>

#include "engine/runtime/Director.h"
#include "engine/services/CountedKeys.h"
#include "game/letters/LetterCatalogue.h"
#include "game/letters/Symbols.h"
#include "game/scene_base/CommonFiles.h"

namespace stored {

std::string tracedCountKey(int letter) {
    const std::string suffix = letters::symbolKey(letter);
    if (suffix.empty()) return {};
    return kTracedCountPrefix + suffix;
}

void nameCountKeys() {
    eng::countKeysStartingWith(kTracedCountPrefix);
}

int volume(const char* key) {
    return eng::clampPercent(eng::director().settings().getInt(key, kFullVolume));
}

int carefulTracing() {
    const int mode = eng::director().settings().getInt(kCarefulTracing, 0);
    return mode >= 0 && mode < kCarefulTracingModes ? mode : 0;
}

int writeStep() {
    const int step = eng::director().settings().getInt(kWriteStep, kDefaultWriteStep);
    return step >= 0 && step < kWriteStepModes ? step : kDefaultWriteStep;
}

bool strictOrder() {
    return eng::director().settings().getBool(kStrictOrder, false);
}

int tracingSet() {
    const int value = eng::director().settings().getInt(kTracingSet, 0);
    return static_cast<int>(letters::symbolSetFrom(value));
}

int tracedCount(int letter) {
    const std::string key = tracedCountKey(letter);
    if (key.empty()) return 0;
    return std::max(0, eng::director().settings().getInt(key, 0));
}

void applyVolumes() {
    eng::AudioService& audio = eng::director().audio();
    audio.setMusicVolume(volume(kMusicVolume));
    audio.setEffectsVolume(volume(kEffectsVolume));
}

}  // namespace stored

namespace stored {

namespace {
using scene_base::kMusicTrack;
}  // namespace

void setVolume(const char* key, int percent) {
    percent = eng::clampPercent(percent);
    eng::Director& director = eng::director();
    director.settings().setInt(key, percent);
    director.settings().flush();
    if (std::string(key) == kMusicVolume) director.audio().setMusicVolume(percent);
    if (std::string(key) == kEffectsVolume) director.audio().setEffectsVolume(percent);
}

void setTracingSet(int set) {
    eng::SettingsStore& settings = eng::director().settings();
    settings.setInt(kTracingSet, static_cast<int>(letters::symbolSetFrom(set)));
    settings.flush();
}

void setKeepMusicOff(bool keepOff) {
    eng::Director& director = eng::director();
    eng::SettingsStore& settings = director.settings();
    eng::AudioService& audio = director.audio();
    settings.setBool(kKeepMusicOff, keepOff);
    const bool musicOn = settings.getBool(kSoundOn, true);
    if (keepOff && musicOn) {
        settings.setBool(kSoundOn, false);
        audio.pauseMusic();
    } else if (!keepOff && !musicOn) {
        settings.setBool(kSoundOn, true);
        audio.playMusic(kMusicTrack, true);
        if (!audio.isMusicPlaying()) audio.resumeMusic();
    }
    settings.flush();
}

void setCarefulTracing(int mode) {
    if (mode < 0 || mode >= kCarefulTracingModes) mode = 0;
    eng::SettingsStore& settings = eng::director().settings();
    settings.setInt(kCarefulTracing, mode);
    settings.flush();
}

void setWriteStep(int step) {
    if (step < 0 || step >= kWriteStepModes) step = kDefaultWriteStep;
    eng::SettingsStore& settings = eng::director().settings();
    settings.setInt(kWriteStep, step);
    settings.flush();
}

void setStrictOrder(bool strict) {
    eng::SettingsStore& settings = eng::director().settings();
    settings.setBool(kStrictOrder, strict);
    settings.flush();
}

void resetTracedCounts() {
    eng::SettingsStore& settings = eng::director().settings();
    for (int letter = 1; letter <= letters::kLetterCount; ++letter)
        settings.setInt(tracedCountKey(letter), 0);
    // The other sets' counts too, those that hold any (so a file without them stays as it is).
    for (letters::SymbolSet set : {letters::SymbolSet::LowerCase, letters::SymbolSet::Digits}) {
        for (int n = 1; n <= letters::symbolCount(set); ++n) {
            const std::string key = tracedCountKey(letters::symbolId(set, n));
            if (settings.getInt(key, 0) != 0) settings.setInt(key, 0);
        }
    }
    settings.flush();
}

}  // namespace stored
