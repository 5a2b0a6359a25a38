// The monkey: seeded random input over every scene at several window shapes. Taps, drags,
// several fingers at once, down/move/up in any order (a finger lifted that was never put
// down, one put down twice), empty touch lists, points off the window, and background /
// foreground at any moment. Every log line must be a JSON object with a time and a kind;
// a crash or a sanitizer report ends the program.
//
//   monkey [EVENTS] [SEED]     default 200000 events, seed 1
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Director.h"
#include "game/scene_base/SceneManager.h"
#include "platform/headless/Runner.h"

namespace {

struct Shape {
    int width, height;
};

// Wide and tall phones and tablets, a desktop window, tiny and huge extremes.
constexpr Shape kShapes[] = {{1136, 640},  {640, 1136}, {1024, 768}, {2732, 2048}, {480, 320},
                             {2560, 1080}, {320, 480},  {1, 1},      {16384, 64}};

using StartScene = void (*)();
constexpr StartScene kScenes[] = {SceneManager::OnMainMenu, SceneManager::OnLearn_Part1,
                                  SceneManager::OnLearn_Part2_Trace};

struct Totals {
    long long events = 0, frames = 0, lines = 0, badLines = 0;
    std::vector<std::string> scenesSeen;
};

class Monkey {
public:
    Monkey(uint32_t seed, Totals& totals) : rng_(seed), totals_(totals) {}

    void run(const Shape& shape, StartScene start, long long events) {
        headless::Options options;
        options.width = shape.width;
        options.height = shape.height;
        options.quiet = true;
        options.keepLog = false;  // a long run: every line is checked as it is written
        options.onLogLine = [this](const std::string& line) { check(line); };
        headless::Runner runner(options);
        runner_ = &runner;
        if (!runner.launch()) {
            std::fprintf(stderr, "monkey: launch failed at %dx%d\n", shape.width, shape.height);
            std::exit(1);
        }
        runner.wait(1);
        start();
        frames(2);
        const long long until = totals_.events + events;
        while (totals_.events < until) event(shape);
        runner_ = nullptr;
    }

private:
    float coord(int side) {
        // Mostly on the window; sometimes just off it or far away.
        const int roll = pick(100);
        if (roll < 90) return std::uniform_real_distribution<float>(0, float(side))(rng_);
        if (roll < 97) return std::uniform_real_distribution<float>(-50, float(side) + 50)(rng_);
        return std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng_);
    }
    eng::Vec2 point(const Shape& s) { return {coord(s.width), coord(s.height)}; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runner_->frame();
        totals_.frames += n;
    }

    std::vector<eng::Vec2> fingers(const Shape& s) {
        std::vector<eng::Vec2> out(pick(10) < 8 ? 1 : 1 + pick(4));
        for (auto& p : out) p = point(s);
        return out;
    }

    void event(const Shape& s) {
        ++totals_.events;
        const int roll = pick(1000);
        if (roll < 200) {
            runner_->tap(point(s));
            totals_.frames += 2;
            return;
        }
        if (roll < 230) {  // a whole drag of a few frames (counted as one event per move)
            const int n = 1 + pick(20);
            runner_->drag(point(s), point(s), n / 60.0);
            totals_.frames += n + 2;
            totals_.events += n + 1;
            return;
        }
        if (roll < 560) {
            runner_->move(fingers(s));
        } else if (roll < 720) {
            runner_->down(fingers(s));
        } else if (roll < 880) {
            runner_->up(fingers(s));
        } else if (roll < 900) {
            // An empty touch list, straight to the dispatcher (the runner never sends one).
            const eng::TouchPhase phases[] = {eng::TouchPhase::Began, eng::TouchPhase::Moved,
                                              eng::TouchPhase::Ended};
            eng::director().touches().queue(phases[pick(3)], {});
        } else if (roll < 910) {
            runner_->background();
        } else if (roll < 925) {
            runner_->foreground();
        } else if (roll < 930) {
            // A scene switch from the game's own scene manager, as its buttons do.
            kScenes[pick(3)]();
        }
        // Events pile up between frames as often as they arrive one a frame.
        const int wait = pick(100);
        frames(wait < 50 ? 0 : wait < 98 ? 1 : 1 + pick(30));
    }

    void check(const std::string& line) {
        ++totals_.lines;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("t") || !j["t"].is_number() ||
            !j.contains("kind") || !j["kind"].is_string()) {
            if (++totals_.badLines <= 5)
                std::fprintf(stderr, "monkey: bad log line: %s\n", line.c_str());
            return;
        }
        if (j["kind"] == "scene" && j.contains("name") && j["name"].is_string()) {
            const std::string name = j["name"];
            bool known = false;
            for (const auto& s : totals_.scenesSeen) known = known || s == name;
            if (!known) totals_.scenesSeen.push_back(name);
        }
    }

    std::mt19937 rng_;
    Totals& totals_;
    headless::Runner* runner_ = nullptr;
};

long long argument(const char* text, const char* what) {
    long long v = 0;
    std::string_view s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0) {
        std::fprintf(stderr, "monkey: %s must be a whole number >= 0, got '%s'\n", what, text);
        std::exit(2);
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3) {
        std::fprintf(stderr, "usage: monkey [EVENTS] [SEED]\n");
        return 2;
    }
    const long long events = argc > 1 ? argument(argv[1], "EVENTS") : 200000;
    const auto seed = static_cast<uint32_t>(argc > 2 ? argument(argv[2], "SEED") : 1);

    Totals totals;
    Monkey monkey(seed, totals);
    // Every shape starts once in every scene; the events are shared out evenly.
    const long long runs = std::size(kShapes) * std::size(kScenes);
    long long done = 0, run = 0;
    for (const Shape& shape : kShapes) {
        for (StartScene start : kScenes) {
            const long long target = events * ++run / runs;
            monkey.run(shape, start, target - done);
            done = target;
        }
    }
    std::printf(
        "monkey: seed %u, %lld events, %lld frames, %zu shapes, %lld log lines, %lld bad, "
        "scenes seen:",
        seed, totals.events, totals.frames, std::size(kShapes), totals.lines, totals.badLines);
    for (const auto& s : totals.scenesSeen) std::printf(" %s", s.c_str());
    std::printf("\n");
    if (totals.badLines > 0) return 1;
    if (totals.scenesSeen.size() < 3) {
        std::fprintf(stderr, "monkey: fewer than three scenes were reached\n");
        return 1;
    }
    return 0;
}
