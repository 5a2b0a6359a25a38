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

// When the write board comes after a traced symbol: 0 never, 1 the card offers the pencil
// (default), 2 the card opens the write board by itself.
constexpr const char* kWriteStep = "WriteStep";
constexpr int kWriteStepModes = 3;
constexpr int kDefaultWriteStep = 1;
// True: the judge of the write board counts stroke order and direction (default false).
constexpr const char* kStrictOrder = "StrictOrder";

// The symbol set the tracing mode opens with: 0 capitals, 1 lower case, 2 digits.
constexpr const char* kTracingSet = "TracingSet";

// "TracedCount_A" ... "TracedCount_Z" for letters 1 ... 26, "TracedCount_lower_a",
// "TracedCount_digit_3" for the other sets' symbol ids (letters/Symbols.h); "" for any other.
// Every key with this prefix is a count: saves of two windows or tabs add up
// (engine/services/CountedKeys.h).
constexpr const char* kTracedCountPrefix = "TracedCount_";
std::string tracedCountKey(int letter);
// Tells the settings stores which keys are counts; the launch calls it first.
void nameCountKeys();

// The stored volume, clamped to 0..100 (a missing key reads 100).
int volume(const char* key);
// The stored tracing mode; anything outside 0..3 reads as 0 (off).
int carefulTracing();
// The stored write step; anything outside 0..2 reads as 1.
int writeStep();
bool strictOrder();
// The stored symbol set, 0..2; missing or anything else reads as 0 (the capitals).
int tracingSet();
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
// Steps outside 0..2 are stored as 1.
void setWriteStep(int step);
void setStrictOrder(bool strict);
// Stores the symbol set in use (0..2; any other value stores 0) and flushes.
void setTracingSet(int set);
// Every letter's count back to 0 (and every other set's symbol that has a count).
void resetTracedCounts();

}  // namespace stored
