/*
 * Every typed read here ends in readFlag or readNumber, which pair the store's value with the
 * key's own definition: its fallback for a missing key and, for numbers, its range. Number writes
 * pass through the same range before they reach the store, so both directions agree. The setters
 * for the parents' corner build on these functions: they take the director's store, write, then
 * flush once after the last write. Volumes and the music switch also act on the audio service.
 */
#include "game/app/StoredSettings.h"

#include "engine/runtime/Director.h"
#include "engine/services/CountedKeys.h"
#include "game/letters/LetterCatalogue.h"
#include "game/letters/Symbols.h"
#include "game/scene_base/CommonFiles.h"

namespace stored {

namespace {

bool readFlag(eng::SettingsStore& store, const Definition& d, const std::string& key) {
    return store.getBool(key, d.fallback != 0);
}

int readNumber(eng::SettingsStore& store, const Definition& d, const std::string& key) {
    // The fallback passes through the range as well, so callers get an in-range number whether the
    // key is missing, damaged or fine.
    return d.read(store.getInt(key, d.fallback));
}

}  // namespace

bool get(eng::SettingsStore& store, const Setting<bool>& setting) {
    return readFlag(store, setting, setting.name);
}

int get(eng::SettingsStore& store, const Setting<int>& setting) {
    return readNumber(store, setting, setting.name);
}

void set(eng::SettingsStore& store, const Setting<bool>& setting, bool value) {
    store.setBool(setting.name, value);
}

void set(eng::SettingsStore& store, const Setting<int>& setting, int value) {
    // The range is applied before storing, so a later get returns exactly the number kept here.
    store.setInt(setting.name, setting.read(value));
}

bool get(eng::SettingsStore& store, const SymbolFamily<bool>& family, const std::string& symbol) {
    return readFlag(store, family, family.key(symbol));
}

int get(eng::SettingsStore& store, const SymbolFamily<int>& family, const std::string& symbol) {
    return readNumber(store, family, family.key(symbol));
}

int get(eng::SettingsStore& store, const NumberedFamily<int>& family, int n) {
    return readNumber(store, family, family.key(n));
}

void set(eng::SettingsStore& store, const SymbolFamily<bool>& family, const std::string& symbol,
         bool value) {
    store.setBool(family.key(symbol), value);
}

void set(eng::SettingsStore& store, const SymbolFamily<int>& family, const std::string& symbol,
         int value) {
    store.setInt(family.key(symbol), family.read(value));
}

void set(eng::SettingsStore& store, const NumberedFamily<int>& family, int n, int value) {
    store.setInt(family.key(n), family.read(value));
}

int getAsStored(eng::SettingsStore& store, const SymbolFamily<int>& family,
                const std::string& symbol) {
    // Bypasses read on purpose: resetTracedCounts needs to see a stored negative count that get
    // would hide.
    return store.getInt(family.key(symbol), family.fallback);
}

int addOne(eng::SettingsStore& store, const SymbolFamily<int>& family, const std::string& symbol) {
    const int old = get(store, family, symbol);
    // The limit is tested before adding. With a high of 10, 9 becomes 10 and 10 stays 10. Adding
    // first could pass the range, and a key that answers out-of-range numbers with its default
    // would then lose its count.
    const int count = old < family.high ? old + 1 : old;
    set(store, family, symbol, count);
    return count;
}

int addOne(eng::SettingsStore& store, const NumberedFamily<int>& family, int n) {
    const int old = get(store, family, n);
    const int count = old < family.high ? old + 1 : old;
    set(store, family, n, count);
    return count;
}

bool get(const Setting<bool>& setting) {
    // The director is asked on each call and nothing is cached, so a store that replaces the
    // present one is used from the next read on.
    return get(eng::director().settings(), setting);
}

int get(const Setting<int>& setting) {
    return get(eng::director().settings(), setting);
}

bool isChildKey(const std::string& key) {
    for (const Definition* d : kEveryKey) {
        if (d->owner != Owner::Child) continue;
        // A family's name is only the front part of its keys, so it matches as a prefix; a single
        // setting must match in full, or a longer key that merely begins alike would be taken for
        // it.
        if (d->family() ? key.starts_with(d->name) : key == d->name) return true;
    }
    return false;
}

void nameCountKeys() {
    for (const Definition* d : kEveryKey)
        if (d->counted) eng::countKeysStartingWith(d->name);
}

int tracedCount(int letter) {
    const std::string symbol = letters::symbolKey(letter);
    // A number without a symbol counts as 0, and no key is built from an empty symbol.
    if (symbol.empty()) return 0;
    return get(eng::director().settings(), kTracedCount, symbol);
}

int volume(const Volume& volume) {
    return get(volume.setting);
}

void applyVolumes() {
    eng::AudioService& audio = eng::director().audio();
    // Each entry carries a pointer to the audio service's member function, so a volume added to
    // kVolumes is applied here without further code.
    for (const Volume* v : kVolumes) (audio.*v->channel)(volume(*v));
}

bool isVolumeKey(const std::string& key) {
    for (const Volume* v : kVolumes)
        if (key == v->setting.name) return true;
    return false;
}

}  // namespace stored

namespace stored {

namespace {
using scene_base::kMusicTrack;
}  // namespace

void setVolume(const Volume& volume, int percent) {
    // Brought into range first, so that the store and the audio channel receive the same number.
    percent = volume.setting.read(percent);
    eng::Director& director = eng::director();
    set(director.settings(), volume.setting, percent);
    director.settings().flush();
    (director.audio().*volume.channel)(percent);
}

void setTracingSet(int set) {
    eng::SettingsStore& settings = eng::director().settings();
    // Qualified because the parameter named set hides the function.
    stored::set(settings, kTracingSet, set);
    settings.flush();
}

void setKeepMusicOff(bool keepOff) {
    eng::Director& director = eng::director();
    eng::SettingsStore& settings = director.settings();
    eng::AudioService& audio = director.audio();
    set(settings, kKeepMusicOff, keepOff);
    // The music switch changes only where it disagrees with the request. Keeping the music off
    // while it is already off stores just the flag, and giving that up while the music is on does
    // not restart it.
    const bool musicOn = get(settings, kSoundOn);
    if (keepOff && musicOn) {
        set(settings, kSoundOn, false);
        audio.pauseMusic();
    } else if (!keepOff && !musicOn) {
        set(settings, kSoundOn, true);
        audio.playMusic(kMusicTrack, true);
        // Resumes only if the start request has left the music not playing.
        if (!audio.isMusicPlaying()) audio.resumeMusic();
    }
    settings.flush();
}

void setCarefulTracing(int mode) {
    eng::SettingsStore& settings = eng::director().settings();
    set(settings, kCarefulTracing, mode);
    settings.flush();
}

void setWriteStep(int step) {
    eng::SettingsStore& settings = eng::director().settings();
    set(settings, kWriteStep, step);
    settings.flush();
}

void setStrictOrder(bool strict) {
    eng::SettingsStore& settings = eng::director().settings();
    set(settings, kStrictOrder, strict);
    settings.flush();
}

void resetTracedCounts() {
    eng::SettingsStore& settings = eng::director().settings();
    // These letters get a stored 0 whether or not they had a count; the sets below are written
    // only where a count differs from 0.
    for (int letter = 1; letter <= letters::kLetterCount; ++letter)
        set(settings, kTracedCount, letters::symbolKey(letter), 0);
    // The other sets' counts too, those that hold any (so a file without them stays as it is).
    for (letters::SymbolSet set : {letters::SymbolSet::LowerCase, letters::SymbolSet::Digits}) {
        for (int n = 1; n <= letters::symbolCount(set); ++n) {
            const std::string symbol = letters::symbolKey(letters::symbolId(set, n));
            // As stored: a negative count is reset too.
            if (getAsStored(settings, kTracedCount, symbol) != 0)
                stored::set(settings, kTracedCount, symbol, 0);
        }
    }
    settings.flush();
}

}  // namespace stored
