/*
 * Builds each log entry as one string of JSON and delivers it to the outputs that are switched on:
 * the file, stdout, the observer and the lines kept in memory. An entry method takes an open
 * object from begin() or beginRecord(), appends its own fields, each with a leading comma, and
 * passes the string to finish(), which closes and delivers it. The setting methods share
 * settingLine() for this. Values handed in as text go through appendJsonString, which adds the
 * quotes; fixed JSON is appended as it stands.
 */
#include "platform/shared/EventLog.h"

#include <cerrno>
#include <cstring>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "platform/shared/JsonText.h"

namespace shared {

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

bool EventLog::openFile(const std::string& path) {
    // The old handle is replaced even when fopen fails, so after a false return no file is being
    // written. Clearing the error lets the new file take lines although the previous one had
    // failed.
    if (file_) std::fclose(file_);
    fileError_.clear();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

// The returned object is still open: finish() must add the brace. `kind` goes between the quotes
// unescaped, so it has to be plain text without quotes or backslashes.
std::string EventLog::begin(const char* kind) const {
    std::string line = "{\"t\":";
    // existing(): a line written while the engine shuts down must not create a new director.
    const eng::Director* d = eng::Director::existing();
    // With no director the line is stamped with time 0.
    line += jsonTime(d ? d->time() : 0.0);
    line += ",\"kind\":\"";
    line += kind;
    line += '"';
    return line;
}

void EventLog::finish(std::string line) {
    line += '}';
    // Written and flushed line by line, so a run that crashes still leaves its log behind.
    if (file_ && fileError_.empty()) {
        // Cleared first so that an old errno is not reported as the cause; a write that fails
        // without setting errno is reported as EIO. The first failing call ends the chain, and the
        // stored error stops later file writes.
        errno = 0;
        if (std::fputs(line.c_str(), file_) == EOF || std::fputc('\n', file_) == EOF ||
            std::fflush(file_) != 0)
            fileError_ = std::strerror(errno ? errno : EIO);
    }
    if (echo_) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // The observer must run before the push: the move below empties `line`. During the call
    // lines() does not hold this entry yet.
    if (observer_) observer_(line);
    if (keep_) lines_.push_back(std::move(line));
}

void EventLog::sceneEntered(const eng::Scene* s) {
    // A null scene is still logged, with an empty name.
    if (!s) return scene("");
    const auto& children = s->children();
    scene(children.empty() ? s->typeName() : children.front()->typeName());
}

void EventLog::scene(const std::string& layerClass) {
    std::string line = begin("scene");
    line += ",\"name\":";
    appendJsonString(line, layerClass);
    finish(std::move(line));
}

void EventLog::musicPlay(const std::string& file, bool loop) {
    std::string line = begin("music");
    line += ",\"op\":\"play\",\"file\":";
    appendJsonString(line, file);
    line += loop ? ",\"loop\":true" : ",\"loop\":false";
    finish(std::move(line));
}

void EventLog::musicOp(const char* op) {
    std::string line = begin("music");
    line += ",\"op\":";
    appendJsonString(line, op);
    finish(std::move(line));
}

void EventLog::effect(const std::string& file) {
    std::string line = begin("effect");
    line += ",\"file\":";
    appendJsonString(line, file);
    finish(std::move(line));
}

void EventLog::duck(bool down) {
    std::string line = begin("duck");
    line += down ? ",\"op\":\"down\"" : ",\"op\":\"up\"";
    finish(std::move(line));
}

void EventLog::effectsStopAll() {
    std::string line = begin("effects");
    line += ",\"op\":\"stopAll\"";
    finish(std::move(line));
}

void EventLog::host(const std::string& call) {
    std::string line = begin("host");
    line += ",\"call\":";
    appendJsonString(line, call);
    finish(std::move(line));
}

void EventLog::setting(const std::string& key, bool value) {
    settingLine("key", key, value ? ",\"value\":true" : ",\"value\":false");
}

void EventLog::setting(const std::string& key, int value) {
    settingLine("key", key, ",\"value\":" + std::to_string(value));
}

void EventLog::settingText(const std::string& key) {
    settingLine("key", key, ",\"text\":\"not logged\"");
}

void EventLog::settingRemoved(const std::string& key) {
    settingLine("key", key, ",\"removed\":true");
}

void EventLog::settingsRemovedStartingWith(const std::string& prefix) {
    settingLine("prefix", prefix, ",\"removed\":true");
}

// {"t":…,"kind":"setting","<field>":<name><rest>}: every setting line has this shape.
void EventLog::settingLine(const char* field, const std::string& name, const std::string& rest) {
    // `field` and `rest` go in unescaped, so `rest` must start with a comma and be valid JSON.
    // With field "key", name "a" and rest ,"value":3 the line ends in "key":"a","value":3}.
    std::string line = begin("setting");
    line += ",\"";
    line += field;
    line += "\":";
    appendJsonString(line, name);
    line += rest;
    finish(std::move(line));
}

void EventLog::flush() {
    // This only records the moment; finish() already flushes the file after every line.
    finish(begin("flush"));
}

void EventLog::warning(const std::string& text) {
    std::string line = begin("warning");
    line += ",\"text\":";
    appendJsonString(line, text);
    finish(std::move(line));
}

void EventLog::volume(const char* channel, int percent) {
    std::string line = begin("volume");
    line += ",\"channel\":";
    appendJsonString(line, channel);
    line += ",\"value\":" + std::to_string(percent);
    finish(std::move(line));
}

std::string EventLog::beginRecord(const std::string& kind) const {
    // begin() takes our own fixed kinds; a recorded kind comes from the game, so escape it.
    std::string line = begin("");
    // This relies on begin("") ending in exactly two quote characters; if begin() appended
    // anything after the kind, the cut would damage the line.
    line.resize(line.size() - 2);  // drop the empty kind's quotes
    appendJsonString(line, kind);
    return line;
}

void EventLog::record(const std::string& kind, const eng::PlayRecorder::Fields& fields) {
    std::string line = beginRecord(kind);
    for (const auto& [name, value] : fields) {
        line += ',';
        appendJsonString(line, name);
        line += ':';
        appendJsonString(line, value);
    }
    finish(std::move(line));
}

void EventLog::recordValues(const std::string& kind, const eng::PlayRecorder::ValueFields& fields) {
    std::string line = beginRecord(kind);
    for (const auto& [name, value] : fields) {
        line += ',';
        appendJsonString(line, name);
        line += ':';
        if (const std::string* text = std::get_if<std::string>(&value)) {
            appendJsonString(line, *text);
        } else if (const int* number = std::get_if<int>(&value)) {
            line += std::to_string(*number);
        } else {
            // Reached by whatever is neither text nor int. A further type added to the variant
            // would land here and make std::get throw unless it gets its own branch.
            line += '[';
            const auto& list = std::get<std::vector<std::string>>(value);
            for (std::size_t i = 0; i < list.size(); ++i) {
                // The comma goes before every text but the first, so an empty list gives [].
                if (i) line += ',';
                appendJsonString(line, list[i]);
            }
            line += ']';
        }
    }
    finish(std::move(line));
}

}  // namespace shared
