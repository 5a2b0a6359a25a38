#pragma once
// The keys of the settings store beside "SoundOn", their defaults and ranges, and the reads
// that clamp what a hand-edited or old file may hold. The parents' corner writes these; the
// launch and the audio service apply them.
#include <string>

namespace stored {

constexpr const char* kSoundOn = "SoundOn";
// Whole percents 0..100, default 100.
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kEffectsVolume = "EffectsVolume";
constexpr int kFullVolume = 100;
// True: the launch leaves "SoundOn" as stored instead of forcing the music on.
constexpr const char* kKeepMusicOff = "KeepMusicOff";
// 0 off (default); 1, 2, 3 allow 60, 40, 25 board units of distance from the letter's path.
constexpr const char* kCarefulTracing = "CarefulTracing";
constexpr int kCarefulTracingModes = 4;
constexpr int kCarefulToleranceUnits[kCarefulTracingModes] = {0, 60, 40, 25};
// True: the demonstration's hand is a left hand, on the other side of the stroke. Default off.
constexpr const char* kLeftHanded = "LeftHanded";

// "TracedCount_A" ... "TracedCount_Z" for letters 1 ... 26; "" outside that range.
std::string tracedCountKey(int letter);

// The stored volume, clamped to 0..100 (a missing key reads 100).
int volume(const char* key);
// The stored tracing mode; anything outside 0..3 reads as 0 (off).
int carefulTracing();
// Completed traces of letter 1 ... 26; never negative.
int tracedCount(int letter);

// Hands both stored volumes to the audio service.
void applyVolumes();

}  // namespace stored

namespace stored {

// The parents' corner's writes: each stores, flushes and takes effect at once.
// A volume (clamped) is handed to the audio service.
void setVolume(const char* key, int percent);
// Keeping the music off also switches it off now ("SoundOn" false, music paused); giving it
// up switches the music on again, as the music button would.
void setKeepMusicOff(bool keepOff);
// Modes outside 0..3 are stored as 0.
void setCarefulTracing(int mode);
// Every letter's count back to 0.
void resetTracedCounts();

}  // namespace stored
