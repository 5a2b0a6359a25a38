#pragma once
// What the platform provides to the engine and the game: audio, the settings store, the host
// activity, the asset folder and the warning channel. The director owns silent defaults; a
// platform installs its own before launch.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class AudioService {
public:
    virtual ~AudioService() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Returns an id for the effect (0 when nothing plays).
    virtual int playEffect(const std::string& file, bool loop, float pitch, float pan,
                           float gain) = 0;
    virtual void stopAllEffects() = 0;

    // Mixing, driven by the engine's music ducking (engine/services/MusicDucking.h); the
    // defaults do nothing. The gain to play the music at for ducking (1 = as recorded), on
    // top of any volume of the platform's own.
    virtual void setMusicDuckGain(float /*gain*/) {}
    // The music steps down for a voice (true) or starts coming back (false).
    virtual void musicDucked(bool /*down*/) {}
    // Length in seconds of a sound file; 0 when unknown.
    virtual double soundSeconds(const std::string& /*file*/) { return 0; }
    // Volumes as whole percents, 0 (silent) to 100 (as recorded); values outside are clamped.
    // Both start at 100. The music volume applies to the current track and every later one;
    // the effects volume (voices and clicks) multiplies each effect's own gain, from the next
    // effect on.
    virtual void setMusicVolume(int percent) = 0;
    virtual void setEffectsVolume(int percent) = 0;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool getBool(const std::string& key, bool fallback) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    // Whole numbers (volumes, progress counts). A value stored under the key that is not a
    // whole number in int's range reads as the fallback.
    virtual int getInt(const std::string& key, int fallback) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void flush() = 0;

    // Text (a name a parent typed): any bytes, at most kMaxSettingText of them; a longer text
    // is refused with a warning that names the key only (never the text). A value stored
    // under the key that is not text (a bool, a number) reads as the fallback, and a text
    // reads as the fallback of getBool and getInt. Stores that keep nothing (a test's) may
    // leave these as they are: a text is then never kept.
    virtual std::string getText(const std::string& /*key*/, const std::string& fallback) {
        return fallback;
    }
    virtual void setText(const std::string& /*key*/, const std::string& /*value*/) {}
    // Takes the key out: it reads as the fallback from now on, and the next flush removes it
    // from what the platform keeps (the file's line, the localStorage item). A later set of
    // the key stores it again.
    virtual void remove(const std::string& /*key*/) {}
    // The same for every key that starts with `prefix` (an empty prefix removes nothing),
    // including keys another process or tab stored that this store has not read.
    virtual void removeStartingWith(const std::string& /*prefix*/) {}
};

// The longest text a settings store keeps, in bytes.
constexpr std::size_t kMaxSettingText = 256;

// The host activity: fire-and-forget requests by method name ("BannerHide", ...).
class HostService {
public:
    virtual ~HostService() = default;
    virtual void request(const std::string& call) = 0;
};

// Warnings (missing assets, corrupt settings) go to stderr and to an optional sink, such as
// the headless runner's log.
class Diagnostics {
public:
    void warn(const std::string& text);
    // Like warn, but only the first time this exact text is seen.
    void warnOnce(const std::string& text);
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    void setQuiet(bool quiet) { quiet_ = quiet; }  // no stderr copy (tests)

private:
    std::function<void(const std::string&)> sink_;
    std::set<std::string> seen_;
    bool quiet_ = false;
};

// Assets are found by bare file name under one folder. A name with a path separator or ".."
// is refused, so no asset name reaches outside the folder.
class AssetLocator {
public:
    void setRoot(std::string dir) { root_ = std::move(dir); }
    const std::string& root() const { return root_; }
    // Reads the whole file; false, with one warning per name, when it is absent or refused
    // ("missing asset: NAME"), there but not readable ("unreadable asset: NAME (why)": no
    // permission, a folder, a FIFO) or larger than `maxBytes` ("asset too large: NAME (N
    // bytes, at most M)", refused before any of it is read).
    bool read(const std::string& name, std::vector<uint8_t>& out,
              std::size_t maxBytes = static_cast<std::size_t>(-1));
    bool exists(const std::string& name) const;
    // Sees the name of every read, found or not (which files a scene uses); none by default.
    void setReadHook(std::function<void(const std::string&)> hook) { readHook_ = std::move(hook); }
    // A file read before and used again from what was kept of it (a font): the hook sees it
    // as a read, so that every scene that uses it names it.
    void noteUse(const std::string& name) const {
        if (readHook_) readHook_(name);
    }

private:
    std::string root_ = "assets";
    std::function<void(const std::string&)> readHook_;
};

// Moments of play worth recording beside the service calls (a parent gate opened and how it
// ended): a kind and a few named text fields, in order. The headless runner and the desktop
// player's log write them as log lines; the director's default drops them.
class PlayRecorder {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // A field that may also be a whole number or a list of texts (a judged piece of writing).
    using Value = std::variant<std::string, int, std::vector<std::string>>;
    using ValueFields = std::vector<std::pair<std::string, Value>>;
    virtual ~PlayRecorder() = default;
    virtual void record(const std::string& kind, const Fields& fields) = 0;
    // The same with typed fields; recorders that write no log drop it.
    virtual void recordValues(const std::string& /*kind*/, const ValueFields& /*fields*/) {}
};

// A percent clamped to 0..100, as the volume setters take it.
inline int clampPercent(int percent) {
    return percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

// Largest font and picture files read: far above the pack's (a font of a few hundred KiB,
// pictures of a few MiB), small enough that a damaged or planted file cannot stall a launch.
constexpr std::size_t kMaxFontBytes = 16u << 20;
constexpr std::size_t kMaxPictureBytes = 32u << 20;

struct Services {
    AudioService* audio = nullptr;
    SettingsStore* settings = nullptr;
    HostService* host = nullptr;
    PlayRecorder* recorder = nullptr;
};

}  // namespace eng
