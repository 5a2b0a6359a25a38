#pragma once
// The observable log: one JSON object a line, stamped with the engine's virtual time. Lines
// are written as they happen to an optional file, optionally to stdout and to an observer,
// and kept in memory unless that is turned off (tests read them; a long run does not keep
// them).
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Services.h"

namespace eng {
class Scene;
}

namespace shared {

class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Also writes every line to `path` (truncated first). False when it cannot be opened.
    bool openFile(const std::string& path);
    void setEcho(bool toStdout) { echo_ = toStdout; }
    void setKeep(bool keep) { keep_ = keep; }
    // Called with every line as it is written.
    void setObserver(std::function<void(const std::string&)> observer) {
        observer_ = std::move(observer);
    }

    // {"t":…,"kind":"scene","name":…}
    void scene(const std::string& layerClass);
    // The scene line for a scene that has just entered: named for the layer class it shows
    // (its first child's type, else the scene's own). Every player writes it.
    void sceneEntered(const eng::Scene* scene);
    // {"t":…,"kind":"music","op":"play","file":…,"loop":…}
    void musicPlay(const std::string& file, bool loop);
    // {"t":…,"kind":"music","op":"pause"} / "resume"
    void musicOp(const char* op);
    // {"t":…,"kind":"effect","file":…}
    void effect(const std::string& file);
    // {"t":…,"kind":"duck","op":"down"} when the music steps down under a voice, "up" when it
    // starts coming back
    void duck(bool down);
    // {"t":…,"kind":"effects","op":"stopAll"}
    void effectsStopAll();
    // {"t":…,"kind":"host","call":…}
    void host(const std::string& call);
    // {"t":…,"kind":"setting","key":…,"value":…}
    void setting(const std::string& key, bool value);
    void setting(const std::string& key, int value);
    // {"t":…,"kind":"setting","key":K,"text":"not logged"}: a text is logged by its key alone,
    // so a child's name never reaches the log.
    void settingText(const std::string& key);
    // {"t":…,"kind":"setting","key":K,"removed":true}, or "prefix":P for every key starting so.
    void settingRemoved(const std::string& key);
    void settingsRemovedStartingWith(const std::string& prefix);
    // {"t":…,"kind":"flush"}
    void flush();
    // {"t":…,"kind":"warning","text":…}
    void warning(const std::string& text);
    // {"t":…,"kind":"volume","channel":"music"|"effects","value":0..100}
    void volume(const char* channel, int percent);
    // {"t":…,"kind":KIND,"NAME":"VALUE",…}: a moment of play the game records, its fields as
    // strings in the order given (the parent gate: "gateOpen", "gateResult").
    void record(const std::string& kind, const eng::PlayRecorder::Fields& fields);
    // The same with fields that may also be whole numbers or lists of texts, each written as
    // JSON from its type (the write board's "write", the children's "profile", the "sheet").
    void recordValues(const std::string& kind, const eng::PlayRecorder::ValueFields& fields);

    // Why writing to the file failed (a full disk, an I/O error), or "" while every line got
    // there. After a failure the file gets no more lines; the programs report it at their end.
    const std::string& fileError() const { return fileError_; }

    // The lines kept so far (none when keeping is off).
    const std::vector<std::string>& lines() const { return lines_; }

private:
    // Starts a line: {"t":…,"kind":"KIND"
    std::string begin(const char* kind) const;
    // Closes the line with "}" and records it.
    void finish(std::string line);
    // Starts a recorded moment's line: {"t":…,"kind":KIND, the kind escaped (it comes from
    // the game).
    std::string beginRecord(const std::string& kind) const;
    // A whole setting line: the key (or prefix) as `field`, then `rest` as it stands.
    void settingLine(const char* field, const std::string& name, const std::string& rest);

    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    std::string fileError_;
    bool echo_ = false;
    bool keep_ = true;
    std::function<void(const std::string&)> observer_;
};

}  // namespace shared
