// The desktop start as a person meets it: from the exec of the program to its first frame on
// the screen, read back from the X server, beside the limit (an empty SDL2 + GL window that
// clears and swaps once, `empty_window --stay`), in alternating turns so that load from
// elsewhere hits both alike.
//
// The root window is painted one marker colour before each launch. SDL's windows have no
// background of their own, so a mapped window still shows the marker until the program's first
// swap puts a frame in it; the frame counts as shown once 90% of the pixels on five rows across
// the window differ from the marker. The rows are read every millisecond or so from the window
// itself; mapping is learnt from the root's MapNotify events.
//
// The player runs with settings and cache folders of its own (one warm-up start first, so each
// counted start finds its settings file and its cache as a person's does) and with SDL's dummy
// sound device unless SDL_AUDIODRIVER is set: a person's machine has a sound card, so the music is
// read and checked at the start as it is for them (without any device the player skips the music
// altogether).
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/default/bench/desktop/start_on_screen
//       [--runs N] [--player PATH] [--before PATH] [--limit PATH] [--only player|limit]
//       [-- PLAYER ARGS...]
// (one line). Prints each start's exec -> mapped and exec -> first frame, then the medians and
// the ratio of the player's median first frame to the limit's. --before adds another build of
// the player (an older one, to compare with) to the same turns.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long kMarker = 0x123456;  // RGB of the root while a program starts
constexpr double kShownShare = 0.9;
constexpr double kTimeoutSeconds = 30;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Start {
    bool ok = false;
    double mappedMs = 0, shownMs = 0;
    std::string error;
};

class XScreen {
public:
    bool open() {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) return false;
        root_ = DefaultRootWindow(dpy_);
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        return true;
    }
    ~XScreen() {
        if (dpy_) XCloseDisplay(dpy_);
    }

    // Paints the root the marker colour and forgets earlier events.
    void paintMarker() {
        XSetWindowBackground(dpy_, root_, kMarker);
        XClearWindow(dpy_, root_);
        XSync(dpy_, False);
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
        }
    }

    // Launches argv with env additions and times it; the program is ended afterwards.
    Start time(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        paintMarker();
        Start s;
        const Clock::time_point t0 = Clock::now();
        const pid_t pid = fork();
        if (pid < 0) {
            s.error = "fork failed";
            return s;
        }
        if (pid == 0) {
            for (const std::string& kv : env) putenv(const_cast<char*>(kv.c_str()));
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            // The program's own output would only interleave with the figures.
            if (std::FILE* null = std::fopen("/dev/null", "w")) {
                dup2(fileno(null), 1);
                dup2(fileno(null), 2);
            }
            execv(args[0], args.data());
            _exit(127);
        }
        Window window = 0;
        int w = 0, h = 0;
        for (;;) {
            if (msSince(t0) > kTimeoutSeconds * 1000) {
                s.error = "no frame within 30 s";
                break;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                s.error = "the program ended before its first frame was seen";
                end(pid, true);
                return s;
            }
            while (!window && XPending(dpy_)) {
                XEvent e;
                XNextEvent(dpy_, &e);
                if (e.type != MapNotify || e.xmap.event != root_ || e.xmap.override_redirect)
                    continue;
                XWindowAttributes a;
                if (!XGetWindowAttributes(dpy_, e.xmap.window, &a) || a.width < 64 || a.height < 64)
                    continue;
                window = e.xmap.window;
                w = a.width;
                h = a.height;
                s.mappedMs = msSince(t0);
            }
            if (window && shown(window, w, h)) {
                s.shownMs = msSince(t0);
                s.ok = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(window ? 500 : 1000));
        }
        end(pid, false);
        return s;
    }

private:
    bool shown(Window window, int w, int h) {
        XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        long differing = 0, total = 0;
        for (int i = 1; i <= 5; ++i) {
            XImage* row = XGetImage(dpy_, window, 0, h * i / 6, unsigned(w), 1, AllPlanes, ZPixmap);
            if (!row) continue;
            for (int x = 0; x < w; ++x) {
                ++total;
                if ((XGetPixel(row, x, 0) & 0xFFFFFF) != kMarker) ++differing;
            }
            XDestroyImage(row);
        }
        XSetErrorHandler(old);
        return total > 0 && double(differing) >= kShownShare * double(total);
    }

    void end(pid_t pid, bool reaped) {
        if (!reaped) {
            kill(pid, SIGTERM);  // SDL turns it into a quit event: the player saves and exits
            for (int i = 0; i < 500; ++i) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }

    Display* dpy_ = nullptr;
    Window root_ = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> mapped, shown;
    int failed = 0;
};

std::string besideThisProgram(const char* self, const std::string& relative) {
    std::error_code ec;
    const std::filesystem::path me = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path base =
        ec ? std::filesystem::path(self).parent_path() : me.parent_path();
    return (base / relative).lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    std::string player = besideThisProgram(argv[0], "../../platform/desktop/abc-trail");
    std::string limit = besideThisProgram(argv[0], "empty_window");
    std::string only, before;
    std::vector<std::string> playerArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            playerArgs.assign(argv + i + 1, argv + argc);
            break;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "start_on_screen: %s needs a value\n", a.c_str());
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--runs") {
            runs = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--player") {
            player = v;
        } else if (a == "--before") {
            before = v;
        } else if (a == "--limit") {
            limit = v;
        } else if (a == "--only") {
            only = v;
        } else {
            std::fprintf(stderr, "start_on_screen: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    XScreen screen;
    if (!screen.open()) {
        std::fprintf(stderr, "start_on_screen: no X display (run it under xvfb-run)\n");
        return 1;
    }
    char folder[] = "/tmp/abc-start-on-screen-XXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "start_on_screen: cannot make a settings folder\n");
        return 1;
    }
    std::vector<std::string> env = {std::string("XDG_CONFIG_HOME=") + folder,
                                    std::string("XDG_CACHE_HOME=") + folder};
    if (!std::getenv("SDL_AUDIODRIVER")) env.emplace_back("SDL_AUDIODRIVER=dummy");

    Series playerRuns{"player", {player}, {}, {}, 0};
    playerRuns.argv.insert(playerRuns.argv.end(), playerArgs.begin(), playerArgs.end());
    Series limitRuns{"limit", {limit, "--stay"}, {}, {}, 0};
    Series beforeRuns{"before", {before}, {}, {}, 0};
    beforeRuns.argv.insert(beforeRuns.argv.end(), playerArgs.begin(), playerArgs.end());
    std::vector<Series*> series;
    if (only != "player") series.push_back(&limitRuns);
    if (only != "limit" && !before.empty()) series.push_back(&beforeRuns);
    if (only != "limit") series.push_back(&playerRuns);

    // One start of each first, not counted: the settings file, the disk cache, the driver's
    // shader cache are then as they are for a person's every later start.
    for (Series* s : series) {
        const Start warm = screen.time(s->argv, env);
        if (!warm.ok) {
            std::fprintf(stderr, "start_on_screen: %s: %s\n", s->argv[0].c_str(),
                         warm.error.c_str());
            std::filesystem::remove_all(folder);
            return 1;
        }
    }
    std::printf("%-7s %4s %10s %14s\n", "", "run", "mapped ms", "first frame ms");
    for (int r = 0; r < runs; ++r) {
        for (Series* s : series) {
            const Start t = screen.time(s->argv, env);
            if (!t.ok) {
                ++s->failed;
                std::printf("%-7s %4d  %s\n", s->name.c_str(), r + 1, t.error.c_str());
                continue;
            }
            s->mapped.push_back(t.mappedMs);
            s->shown.push_back(t.shownMs);
            std::printf("%-7s %4d %10.0f %14.0f\n", s->name.c_str(), r + 1, t.mappedMs, t.shownMs);
            std::fflush(stdout);
        }
    }
    std::printf("\nmedians over %d runs (exec -> mapped, exec -> first frame on the screen):\n",
                runs);
    for (Series* s : series)
        std::printf("  %-7s %6.0f ms  %6.0f ms%s\n", s->name.c_str(), median(s->mapped),
                    median(s->shown),
                    s->failed ? ("  (" + std::to_string(s->failed) + " failed)").c_str() : "");
    if (only.empty() && !limitRuns.shown.empty()) {
        for (const Series* s : {&beforeRuns, &playerRuns})
            if (!s->shown.empty())
                std::printf("  %s / limit: %.2fx\n", s->name.c_str(),
                            median(s->shown) / median(limitRuns.shown));
    }
    std::filesystem::remove_all(folder);
    return (limitRuns.failed || playerRuns.failed || beforeRuns.failed) ? 1 : 0;
}
