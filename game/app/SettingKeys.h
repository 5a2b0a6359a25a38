#pragma once
// Every key the game keeps in the settings store, defined once: its name in the settings file,
// its type, its default, the values it may hold and what a stored value outside them reads as,
// and whose it is once there are profiles (the family's, or each child's own copy,
// game/profiles/ProfileSettings.h). The per-symbol, per-day and per-slot keys are families: one
// name that starts every key, followed by the symbol's key ("TracedCount_A",
// "TracedCount_lower_a", "TracedCount_digit_3"), the day's or the slot's number.
//
// Reads and writes go through stored::get and stored::set (StoredSettings.h), which apply the
// range; a new key is a definition here and a line in kEveryKey. Nothing here may change a
// name, a default or a range that a settings file already holds.
#include <climits>
#include <string>
#include <type_traits>

#include "game/letters/Symbols.h"

namespace stored {

enum class Type { Flag, Number, Text };
// Whose value a key holds: one for the family, or one for each child.
enum class Owner { Shared, Child };
// What a stored number outside the key's range reads as, and what a write outside it stores.
enum class Outside {
    Clamp,    // the nearest end of the range
    Default,  // the key's default
    // The number as stored: its reader tells a missing key (the default, which may lie outside
    // the range) from a damaged value itself (the profiles' roster).
    Judged,
};

// A single key, or a family whose keys end in a symbol's key or in a number.
enum class Keys { Single, BySymbol, ByNumber };

struct Definition {
    const char* name;  // a family: the start of each of its keys
    Type type;
    Keys keys;
    Owner owner;
    // A family whose keys are counts: saves of two windows or tabs add up
    // (engine/services/CountedKeys.h).
    bool counted;
    int fallback;  // the default; a flag's is 0 or 1
    int low;
    int high;
    Outside outside;

    constexpr bool family() const { return keys != Keys::Single; }
    constexpr bool holds(int value) const { return value >= low && value <= high; }
    // What a stored number reads as.
    constexpr int read(int stored) const {
        if (outside == Outside::Judged || holds(stored)) return stored;
        if (outside == Outside::Default) return fallback;
        return stored < low ? low : high;
    }
};

// One key holding a T (bool, int or std::string).
template <typename T>
struct Setting : Definition {};

// A family of keys holding a T, each named by the family's name and a suffix: a symbol's key
// (std::string: "A", "lower_a", "digit_3") or a number (int: a week, a day, a slot).
template <typename T, typename Suffix>
struct Family : Definition {
    static constexpr Keys kKeys = std::is_same_v<Suffix, int> ? Keys::ByNumber : Keys::BySymbol;
    std::string key(const Suffix& suffix) const {
        if constexpr (std::is_same_v<Suffix, int>)
            return name + std::to_string(suffix);
        else
            return name + suffix;
    }
};
template <typename T>
using SymbolFamily = Family<T, std::string>;
template <typename T>
using NumberedFamily = Family<T, int>;

namespace define {

constexpr Definition flag(const char* name, bool fallback, Owner owner) {
    return {name, Type::Flag, Keys::Single, owner, false, fallback ? 1 : 0, 0, 1, Outside::Default};
}
constexpr Definition number(const char* name, int fallback, int low, int high, Outside outside,
                            Owner owner) {
    return {name, Type::Number, Keys::Single, owner, false, fallback, low, high, outside};
}
// A text of at most `longest` bytes; its default is the empty text.
constexpr Definition text(const char* name, int longest, Owner owner) {
    return {name, Type::Text, Keys::Single, owner, false, 0, 0, longest, Outside::Default};
}
template <typename D>
constexpr D asFamily(Definition d, bool counted = false) {
    d.keys = D::kKeys;
    d.counted = counted;
    return D{d};
}

}  // namespace define

// --- Shared by every child (the parents' corner and the music button) ---

// The music of every scene: on unless switched off (a missing key reads as on).
inline constexpr Setting<bool> kSoundOn{define::flag("SoundOn", true, Owner::Shared)};
// Whole percents.
inline constexpr Setting<int> kMusicVolume{
    define::number("MusicVolume", 100, 0, 100, Outside::Clamp, Owner::Shared)};
inline constexpr Setting<int> kEffectsVolume{
    define::number("EffectsVolume", 100, 0, 100, Outside::Clamp, Owner::Shared)};
// True: the launch leaves "SoundOn" as stored instead of forcing the music on.
inline constexpr Setting<bool> kKeepMusicOff{define::flag("KeepMusicOff", false, Owner::Shared)};
// 0 off; 1, 2, 3 allow 60, 40, 25 board units of distance from the letter's path.
inline constexpr Setting<int> kCarefulTracing{
    define::number("CarefulTracing", 0, 0, 3, Outside::Default, Owner::Shared)};
// True: the demonstration's hand is a left hand, on the other side of the stroke.
inline constexpr Setting<bool> kLeftHanded{define::flag("LeftHanded", false, Owner::Shared)};
// When the write board comes after a traced symbol: 0 never, 1 the card offers the pencil,
// 2 the card opens the write board by itself.
inline constexpr Setting<int> kWriteStep{
    define::number("WriteStep", 1, 0, 2, Outside::Default, Owner::Shared)};
// True: the judge of the write board counts stroke order and direction.
inline constexpr Setting<bool> kStrictOrder{define::flag("StrictOrder", false, Owner::Shared)};

// --- Each child's own ---

// The symbol set the tracing mode opens with (letters::SymbolSet): 0 capitals, 1 lower case,
// 2 digits.
inline constexpr Setting<int> kTracingSet{define::number(
    "TracingSet", 0, 0, letters::kSymbolSetCount - 1, Outside::Default, Owner::Child)};
// Completed traces of each symbol.
inline constexpr SymbolFamily<int> kTracedCount{define::asFamily<SymbolFamily<int>>(
    define::number("TracedCount_", 0, 0, INT_MAX, Outside::Clamp, Owner::Child), true)};
// Writing from memory (game/writing/WriteProgress.h): the support level, the results in a row
// at it (+n good, -n poor), the last results (one digit, stars + 1, each; at most five), and
// whether the symbol has been written from memory.
inline constexpr SymbolFamily<int> kWriteLevel{define::asFamily<SymbolFamily<int>>(
    define::number("WriteLevel_", 1, 1, 3, Outside::Default, Owner::Child))};
inline constexpr SymbolFamily<int> kWriteStreak{define::asFamily<SymbolFamily<int>>(
    define::number("WriteStreak_", 0, -2, 2, Outside::Default, Owner::Child))};
inline constexpr SymbolFamily<int> kWriteResults{define::asFamily<SymbolFamily<int>>(
    define::number("WriteResults_", 0, 0, 44444, Outside::Default, Owner::Child))};
inline constexpr SymbolFamily<bool> kWriteMastered{
    define::asFamily<SymbolFamily<bool>>(define::flag("WriteMastered_", false, Owner::Child))};
// Write-from-memory attempts of the symbol that earned 0 or 1 star (the report's "most
// misses"); written only by such an attempt.
inline constexpr SymbolFamily<int> kMisses{define::asFamily<SymbolFamily<int>>(
    define::number("Misses_", 0, 0, INT_MAX, Outside::Clamp, Owner::Child))};
// How often the write judge found a kind of slip in the symbol's writing, keyed
// "Found_<kind>_<symbol>" (game/writing/WriteFindings.h names the kinds); written only when
// found.
inline constexpr SymbolFamily<int> kFound{define::asFamily<SymbolFamily<int>>(
    define::number("Found_", 0, 0, INT_MAX, Outside::Clamp, Owner::Child))};
// The play history (game/profiles/PlayHistory.h): stars of week w (day / 7) and minutes of
// day d (days from 1 January 1970).
inline constexpr NumberedFamily<int> kStarsWeek{define::asFamily<NumberedFamily<int>>(
    define::number("StarsWeek_", 0, 0, INT_MAX, Outside::Clamp, Owner::Child))};
inline constexpr NumberedFamily<int> kMinutesDay{define::asFamily<NumberedFamily<int>>(
    define::number("MinutesDay_", 0, 0, INT_MAX, Outside::Clamp, Owner::Child))};

// --- The profiles' own, in the shared store (game/profiles/Family.h) ---

// True once the play history is kept.
inline constexpr Setting<bool> kPlayHistory{define::flag("PlayHistory", false, Owner::Shared)};
// The slots in use, bit k-1 for slot k (six slots); missing (-1) in a store written before
// profiles existed.
inline constexpr Setting<int> kProfileSlots{
    define::number("ProfileSlots", -1, 0, 63, Outside::Judged, Owner::Shared)};
// Per slot 1 ... 6: the picture 1 ... 26 (0 a free slot), the colour 1 ... 6 (both missing:
// -1) and the generation of the slot's child keys, moved on when its child is deleted.
inline constexpr NumberedFamily<int> kProfileAvatar{define::asFamily<NumberedFamily<int>>(
    define::number("ProfileAvatar_", -1, 0, 26, Outside::Judged, Owner::Shared))};
inline constexpr NumberedFamily<int> kProfileColour{define::asFamily<NumberedFamily<int>>(
    define::number("ProfileColour_", -1, 1, 6, Outside::Judged, Owner::Shared))};
inline constexpr NumberedFamily<int> kProfileGeneration{define::asFamily<NumberedFamily<int>>(
    define::number("ProfileGeneration_", 0, 0, 1000000, Outside::Clamp, Owner::Shared))};
// Per slot: the name a parent typed for the child, at most 12 letters; no key for a child
// without a name.
inline constexpr NumberedFamily<std::string> kProfileName{
    define::asFamily<NumberedFamily<std::string>>(define::text("ProfileName_", 12, Owner::Shared))};

// Every definition above, once.
inline constexpr const Definition* kEveryKey[] = {
    &kSoundOn,       &kMusicVolume,       &kEffectsVolume, &kKeepMusicOff,  &kCarefulTracing,
    &kLeftHanded,    &kWriteStep,         &kStrictOrder,   &kTracingSet,    &kTracedCount,
    &kWriteLevel,    &kWriteStreak,       &kWriteResults,  &kWriteMastered, &kMisses,
    &kStarsWeek,     &kMinutesDay,        &kPlayHistory,   &kProfileSlots,  &kProfileAvatar,
    &kProfileColour, &kProfileGeneration, &kFound,         &kProfileName,
};

// What the settings' values mean, from their ranges.
constexpr int kCarefulTracingModes = kCarefulTracing.high + 1;
constexpr int kCarefulToleranceUnits[kCarefulTracingModes] = {0, 60, 40, 25};
constexpr int kWriteStepModes = kWriteStep.high + 1;

}  // namespace stored
