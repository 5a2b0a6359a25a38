#pragma once
// Typed reads and writes of the keys defined in SettingKeys.h, and the writes of the parents'
// corner, which take effect at once. A read applies the key's range (a hand-edited or old file
// may hold anything); a write stores what would read back as itself (a number outside the range
// is stored clamped or as the default, as the key defines) and does not flush: the caller
// flushes once after its writes. The functions without a store use the director's (the chosen
// child's, once there are profiles).
#include <string>

#include "engine/services/Services.h"
#include "game/app/SettingKeys.h"

namespace stored {

bool get(eng::SettingsStore& store, const Setting<bool>& setting);
int get(eng::SettingsStore& store, const Setting<int>& setting);
void set(eng::SettingsStore& store, const Setting<bool>& setting, bool value);
void set(eng::SettingsStore& store, const Setting<int>& setting, int value);

bool get(eng::SettingsStore& store, const SymbolFamily<bool>& family, const std::string& symbol);
int get(eng::SettingsStore& store, const SymbolFamily<int>& family, const std::string& symbol);
int get(eng::SettingsStore& store, const NumberedFamily<int>& family, int n);
void set(eng::SettingsStore& store, const SymbolFamily<bool>& family, const std::string& symbol,
         bool value);
void set(eng::SettingsStore& store, const SymbolFamily<int>& family, const std::string& symbol,
         int value);
void set(eng::SettingsStore& store, const NumberedFamily<int>& family, int n, int value);
// The number as stored, before the range applies (a missing key: the default), for a reader
// that asks whether the stored value was in range.
int getAsStored(eng::SettingsStore& store, const SymbolFamily<int>& family,
                const std::string& symbol);

// One more of a count (held at the top of its range); returns the new count.
int addOne(eng::SettingsStore& store, const SymbolFamily<int>& family, const std::string& symbol);
int addOne(eng::SettingsStore& store, const NumberedFamily<int>& family, int n);

bool get(const Setting<bool>& setting);
int get(const Setting<int>& setting);

// True for the keys each child has its own copy of (Owner::Child): the routing of
// profiles::ProfileSettings.
bool isChildKey(const std::string& key);
// Tells the settings stores which keys are counts; the launch calls it first.
void nameCountKeys();

// The stored values, read from the director's store.
inline int carefulTracing() {
    return get(kCarefulTracing);
}
inline int writeStep() {
    return get(kWriteStep);
}
inline bool strictOrder() {
    return get(kStrictOrder);
}
inline int tracingSet() {
    return get(kTracingSet);
}
// Completed traces of letter 1 ... 26 (or of a symbol id); never negative.
int tracedCount(int letter);

// A volume: its key and the audio channel it sets. The volumes are applied here only: at the
// launch, as a parent changes one, and as another window or tab stores one.
struct Volume {
    const Setting<int>& setting;
    void (eng::AudioService::*channel)(int percent);
};
inline constexpr Volume kMusic{kMusicVolume, &eng::AudioService::setMusicVolume};
inline constexpr Volume kEffects{kEffectsVolume, &eng::AudioService::setEffectsVolume};
inline constexpr const Volume* kVolumes[] = {&kMusic, &kEffects};

int volume(const Volume& volume);
// Hands every stored volume to its channel.
void applyVolumes();
// True when `key` (a name from a store's change) is a volume's.
bool isVolumeKey(const std::string& key);

}  // namespace stored

namespace stored {

// The parents' corner's writes: each stores, flushes and takes effect at once.
// A volume (clamped) is handed to its audio channel.
void setVolume(const Volume& volume, int percent);
// Keeping the music off also switches it off now ("SoundOn" false, music paused); giving it
// up switches the music on again, as the music button would.
void setKeepMusicOff(bool keepOff);
// Modes outside 0..3 are stored as 0.
void setCarefulTracing(int mode);
// Steps outside 0..2 are stored as 1.
void setWriteStep(int step);
void setStrictOrder(bool strict);
// Stores the symbol set in use (0..2; any other value stores 0) and flushes.
void setTracingSet(int set);
// Every letter's count back to 0 (and every other set's symbol that has a count).
void resetTracedCounts();

}  // namespace stored
