#pragma once
// The headless platform: the real game on a virtual clock of exactly 60 frames a second, with
// no window and no sound device. The abc-trail-headless binary is a thin wrapper; tests drive a
// Runner in-process through the same calls the script commands make.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace headless {

struct Options {
    int width = 1136, height = 640;
    std::string assets;        // asset folder; empty = the pack the build was configured with
    std::string settingsPath;  // settings file; empty = in a fresh temporary folder
    std::string logPath;       // also write the log lines to this file; empty = none
    bool echoLog = false;      // also print each log line on stdout
};

// One script command (see DESIGN.md, "Headless runner").
struct Command {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, Dump, Background, Foreground } kind;
    std::vector<eng::Vec2> points;  // view pixels, origin top left
    double seconds = 0;             // wait, drag
    std::string file;               // dump
    int line = 0;                   // 1-based line in the script
};

// Parses a whole script. A malformed line gives an error naming its line number
// ("line 3: ...") and no commands.
struct ParseResult {
    std::vector<Command> commands;
    std::string error;  // empty when the script is valid
};
ParseResult parseScript(const std::string& text);

class Runner {
public:
    explicit Runner(Options options = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Creates the application object, calls its surface-attributes and launch hooks and runs
    // the first frame's worth of nothing: after launch() the log holds the launch lines.
    void launch();

    // Script commands. Events are delivered at the start of the next frame.
    void wait(double seconds);  // rounded to whole frames
    void down(const std::vector<eng::Vec2>& points);
    void move(const std::vector<eng::Vec2>& points);
    void up(const std::vector<eng::Vec2>& points);
    void tap(eng::Vec2 p);  // down, one frame, up
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds);  // down, a move every frame, up
    void background();
    void foreground();
    // Runs exactly one frame.
    void frame();
    void run(const std::vector<Command>& commands);

    // The dump document (node tree and game-wide state), as JSON text.
    std::string dumpJson() const;
    void dumpTo(const std::string& file) const;
    // Every log line so far, one JSON object each, in order.
    const std::vector<std::string>& log() const;
    double time() const;  // virtual seconds
    const Options& options() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace headless
