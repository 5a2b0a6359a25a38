#pragma once
// The headless platform: the real game on a virtual clock of exactly 60 frames a second, with
// no window and no sound device. The abc-trail-headless binary is a thin wrapper; tests drive a
// Runner in-process through the same calls the script commands make.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Application;
}

namespace headless {

struct Options {
    int width = 1136, height = 640;
    // Window pixels per inch of the screen being played (--dpi); 0: unknown, and the game keeps
    // its sizes in its own units as it did before it knew the screen.
    float dpi = 0;
    // The asset folder; empty: the pack beside the program (platform/shared/AssetFolder.h).
    std::string assets;
    std::string settingsPath;  // settings file; empty = in a fresh temporary folder
    std::string logPath;       // also write the log lines to this file; empty = none
    bool echoLog = false;      // also print each log line on stdout
    bool quiet = false;        // no stderr copy of warnings (they still reach the log)
    // Keep every log line in memory for log() (tests). A long run turns it off: its lines go
    // out to the file, stdout or onLogLine as they are written.
    bool keepLog = true;
    std::function<void(const std::string&)> onLogLine;  // sees every line as it is written
};

// One script command (see DESIGN.md, "Headless runner").
struct Command {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, Dump, Background, Foreground } kind;
    std::vector<eng::Vec2> points;  // view pixels, origin top left
    double seconds = 0;             // wait, drag
    std::string file;               // dump
    int line = 0;                   // 1-based line in the script
};

// Parses a whole script, read as a stream. A malformed line gives an error naming its line
// number ("line 3: ...") and no commands; so does a line longer than kMaxLineBytes (reading
// stops there) or a script of more than kMaxCommands commands or kMaxScriptBytes bytes (line
// ends not counted). The
// commands are held at their own size (each point list, and the list itself, as long as it
// needs), so memory follows the script's length. A bad token is quoted by at
// most its first 40 bytes, bytes that are not printable UTF-8 shown as \xNN. A UTF-8
// byte-order mark at the start is skipped. Tokens are separated by blanks and '#' starts a comment
// anywhere on a line, so a dump file name is one token without blanks or '#'. Numbers are
// plain decimals (no '+', hex, NaN or infinity); wait and drag seconds lie in 0 ... 86400.
struct ParseResult {
    std::vector<Command> commands;
    std::string error;    // "line N: message"; empty when the script is valid
    int errorLine = 0;    // N, for "FILE:N: message"
    std::string message;  // the message alone
};
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxCommands = 1000000;
constexpr std::size_t kMaxScriptBytes = 64u << 20;
ParseResult parseScript(std::istream& in);
ParseResult parseScript(const std::string& text);

// Frame arithmetic, at exactly 60 frames a second (dt = 1/60 as float):
//   wait S       round(S * 60) frames.
//   down/move/up queue one event and run no frame: it is delivered at step 1 of the next
//                processed frame.
//   tap X Y      queue down, 1 frame (down delivered), queue up, 1 frame (up delivered):
//                2 frames, and the up comes exactly one frame after the down.
//   drag ... S   n = max(1, round(S * 60)) moves. Queue down, 1 frame; then for i = 1..n
//                queue a move to from + (to - from) * i / n (the last exactly on `to`),
//                1 frame each; then queue up at `to`, 1 frame: n + 2 frames in all.
// While the engine's animation is stopped (after `background`) frames process nothing and
// virtual time stands still; queued events wait for the next processed frame.
//
// One Runner at a time: it owns the engine's director for its lifetime (reset on creation and
// on destruction).
class Runner {
public:
    static constexpr float kFrameDt = 1.0f / 60;

    explicit Runner(Options options = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Creates the game's application object, calls its surface-attributes and launch hooks and
    // runs no frame: after launch() the log holds the launch lines. False if the launch hook
    // failed or the runner was already launched.
    bool launch();
    // The same with an application of the caller's (tests with a scene of their own). The
    // application must outlive the runner.
    bool launch(eng::Application& app);

    // Script commands. Events are delivered at the start of the next frame.
    void wait(double seconds);  // rounded to whole frames
    void down(const std::vector<eng::Vec2>& points);
    void move(const std::vector<eng::Vec2>& points);
    void up(const std::vector<eng::Vec2>& points);
    void tap(eng::Vec2 p);                                    // down, one frame, up
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds);  // down, a move every frame, up
    void background();
    void foreground();
    // Runs exactly one frame.
    void frame();
    // Runs the commands in order. False (with "line N: message" in *error) when a command
    // fails, e.g. a dump file that cannot be written; the commands after it do not run.
    bool run(const std::vector<Command>& commands, std::string* error = nullptr);

    // The dump document (node tree and game-wide state), as JSON text.
    std::string dumpJson() const;
    // Writes the dump; false when the file cannot be written.
    bool dumpTo(const std::string& file) const;
    // Why writing the log file failed, or "" (see EventLog::fileError).
    const std::string& logFileError() const;
    // Every log line so far, one JSON object each, in order (empty unless keepLog).
    const std::vector<std::string>& log() const;
    double time() const;  // virtual seconds
    const Options& options() const;
    // The settings file in use (the fresh temporary one when none was given).
    const std::string& settingsPath() const;
    eng::Application* application() const;

private:
    void setOwnedApplication(std::unique_ptr<eng::Application> app);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace headless
