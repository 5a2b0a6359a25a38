/*
 * Lets a test compare two runs of the same game: one inside the test process, whose node tree
 * comes out as JSON, and the real player, a child process seen through its files and its window.
 * Node boxes from a dump become view pixels for xdotool to click or drag along, and screenshot
 * pixels are checked against the nodes' picture files. The fixture keeps the log, the settings and
 * one output file per launch in a temporary folder. SetUp has to make that folder and the display
 * before a launch, and waiting for an event means rereading the log from disk.
 */
#include "PlayerHarness.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/headless/Runner.h"

namespace desktop_test {

namespace {

// A file that does not exist gives an empty string, not an error, so callers can poll for one the
// player has yet to create.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pointer positions go to xdotool as whole pixels; halves round away from zero, so 567.5 becomes
// "568".
std::string number(float v) {
    return std::to_string(int(std::lround(v)));
}

}  // namespace

// --- the game's own node tree ----------------------------------------------------------------

struct HeadlessGame::Impl {
    std::unique_ptr<headless::Runner> runner;
};

HeadlessGame::HeadlessGame(int width, int height, const std::filesystem::path& tempDir)
    : impl_(std::make_unique<Impl>()) {
    headless::Options o;
    o.width = width;
    o.height = height;
    o.assets = ABC_ASSET_DIR;
    o.settingsPath = (tempDir / "headless-settings").string();
    // Opening for output creates the file, or empties the one an earlier HeadlessGame left in the
    // same folder, so no stored setting carries over.
    std::ofstream(o.settingsPath).flush();
    o.quiet = true;
    impl_->runner = std::make_unique<headless::Runner>(o);
    impl_->runner->launch();
}

// Defaulted here, not in the header, because unique_ptr needs the complete Impl to delete it.
HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::wait(double seconds) {
    impl_->runner->wait(seconds);
}
void HeadlessGame::tap(eng::Vec2 view) {
    impl_->runner->tap(view);
}

// Runs a frame after each event so that the game handles the positions one by one. Three points
// take four frames: down, two moves, up. A single point is a press and release on the spot.
void HeadlessGame::drag(const std::vector<eng::Vec2>& path) {
    if (path.empty()) return;
    headless::Runner& r = *impl_->runner;
    r.down({path.front()});
    r.frame();
    for (std::size_t i = 1; i < path.size(); ++i) {
        r.move({path[i]});
        r.frame();
    }
    r.up({path.back()});
    r.frame();
}

// Parses a new tree on each call. Pointers from findNode() point into that tree, so the caller
// must keep it alive while using them.
json HeadlessGame::dump() const {
    return json::parse(impl_->runner->dumpJson());
}

// --- dump helpers ----------------------------------------------------------------------------

const json* findNode(const json& tree, const std::string& name) {
    // The search takes a node before its children and returns the first match, so with duplicate
    // names the earliest in tree order wins.
    if (!tree.is_object()) return nullptr;
    if (tree.value("name", std::string()) == name) return &tree;
    if (tree.contains("children"))
        for (const json& c : tree["children"])
            if (const json* f = findNode(c, name)) return f;
    return nullptr;
}

// worldBox holds x, y, width and height with y counted upwards from the bottom, so y is flipped
// for the view. In a window 640 high, the box {100, 200, 50, 40} has its centre at (125, 220),
// which is view (125, 420).
eng::Vec2 viewCentre(const json& node, int windowHeight) {
    const json& b = node.at("worldBox");
    const float x = b[0].get<float>() + b[2].get<float>() / 2;
    const float y = b[1].get<float>() + b[3].get<float>() / 2;
    return {x, float(windowHeight) - y};
}

// Goes by the number in the node's name, not by tree order, so the points come out in the order
// the stroke must visit them. Missing numbers are skipped, and a centre exactly on the window's
// edge still counts as on the board.
std::vector<eng::Vec2> checkpointPath(const json& scene, int windowWidth, int windowHeight) {
    std::vector<eng::Vec2> path;
    for (int k = 1; k <= 18; ++k) {
        const json* n = findNode(scene, "checkpointSprites[" + std::to_string(k) + "]");
        if (!n) continue;
        const eng::Vec2 c = viewCentre(*n, windowHeight);
        if (c.x < 0 || c.x > windowWidth || c.y < 0 || c.y > windowHeight) continue;  // parked
        path.push_back(c);
    }
    return path;
}

// Cuts each segment into equal parts no longer than `step`, which must be positive. A segment of
// 20 with a step of 8 gives ceil(2.5) = 3 parts of about 6.7, and the last one lands on the corner
// itself.
std::vector<eng::Vec2> densify(const std::vector<eng::Vec2>& path, float step) {
    std::vector<eng::Vec2> out;
    if (path.empty()) return out;
    out.push_back(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const eng::Vec2 a = path[i - 1], b = path[i];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        // At least one part, so that two equal points in a row do not lead to a division by zero;
        // the point is just repeated.
        const int n = std::max(1, int(std::ceil(len / step)));
        for (int k = 1; k <= n; ++k) out.push_back(a + (b - a) * (float(k) / float(n)));
    }
    return out;
}

// --- probing a screenshot against the pictures ---------------------------------------------

namespace {

// A rectangle in worldBox terms: x and y are the lower left corner and y grows upwards. A positive
// margin widens it on all four sides.
struct Box {
    float x, y, w, h;
    bool contains(float px, float py, float margin) const {
        return px >= x - margin && px <= x + w + margin && py >= y - margin && py <= y + h + margin;
    }
};

Box boxOf(const json& n) {
    const json& b = n.at("worldBox");
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}

// Every visible node's box, in pre-order (a node before its children); `index` of `target`.
void collect(const json& n, const json* target, std::vector<Box>& boxes, int& index) {
    // Hides the whole subtree. A target inside it is not found, and `index` keeps the value the
    // caller gave it.
    if (!n.value("visible", true)) return;
    // Compares addresses, so `target` must point into this very tree and not into a copy. The
    // index is taken before the push and is therefore the node's own.
    if (&n == target) index = int(boxes.size());
    // Only pictures, text and particles (each with a file or a text) draw: a layer or a plain
    // node covers nothing (the menu's scene holds a second layer, the parent gate's).
    const bool draws = (n.contains("file") && !n["file"].is_null()) ||
                       (n.contains("text") && !n["text"].is_null());
    if (draws && n.value("opacity", 255) > 0)
        boxes.push_back(boxOf(n));
    else
        boxes.push_back({0, 0, 0, 0});
    if (n.contains("children"))
        for (const json& c : n["children"]) collect(c, target, boxes, index);
}

}  // namespace

// Takes each grid point in world coordinates, maps it once into the picture file and once into the
// screenshot, and compares the two colours. Covered, uneven and off-screen points are left out of
// `usable`. If either picture is empty the result has no usable points and says so in
// firstMismatch.
ProbeResult probeNode(const Picture& shot, const json& scene, const json& node,
                      const std::string& assetDir) {
    ProbeResult r;
    const Picture pic = loadPicture(assetDir + "/" + node.value("file", std::string()));
    if (pic.empty() || shot.empty()) {
        r.firstMismatch = "no picture for " + node.value("name", std::string());
        return r;
    }
    std::vector<Box> boxes;
    int self = -1;
    collect(scene, &node, boxes, self);
    const Box box = boxOf(node);
    const bool flipped = node.value("flippedX", false);
    const json& color = node.at("color");
    const int cr = color[0], cg = color[1], cb = color[2];
    constexpr int kGrid = 9;
    // Counting from 1 to 8 of 9 keeps the 64 points off the node's edges.
    for (int gy = 1; gy < kGrid; ++gy) {
        for (int gx = 1; gx < kGrid; ++gx) {
            const float wx = box.x + box.w * float(gx) / kGrid;
            const float wy = box.y + box.h * float(gy) / kGrid;
            // Covered by anything drawn later (with room for small differences in timing)?
            bool covered = false;
            // Starts just after the node itself, so its children count as covers too. The width
            // test passes over the zero boxes of nodes that draw nothing; with the margin of 12
            // they would otherwise cover the area around the origin.
            for (std::size_t i = std::size_t(self) + 1; i < boxes.size() && !covered; ++i)
                covered = boxes[i].w > 0 && boxes[i].contains(wx, wy, 12);
            if (covered) continue;
            // The picture pixel there, and an even neighbourhood around it.
            float u = (wx - box.x) / box.w * float(pic.width);
            if (flipped) u = float(pic.width) - u;
            // Picture rows run from the top and world y from the bottom: the top edge of the box
            // gives v = 0.
            const float v = (1 - (wy - box.y) / box.h) * float(pic.height);
            // Leaves 3 pixels on every side for the 7 by 7 neighbourhood read below, which takes a
            // picture of at least 7 by 7 pixels.
            const int px = std::clamp(int(u), 3, pic.width - 4);
            const int py = std::clamp(int(v), 3, pic.height - 4);
            const uint8_t* c = pic.at(px, py);
            // An even patch has nearly the same colour a few pixels away, so a small shift or the
            // scaling on screen does not spoil the comparison.
            bool even = c[3] == 255;
            for (int dy = -3; dy <= 3 && even; ++dy)
                for (int dx = -3; dx <= 3 && even; ++dx) {
                    const uint8_t* q = pic.at(px + dx, py + dy);
                    even = q[3] == 255 && std::abs(q[0] - c[0]) <= 6 &&
                           std::abs(q[1] - c[1]) <= 6 && std::abs(q[2] - c[2]) <= 6;
                }
            if (!even) continue;
            // Turns world y into a screenshot row: with a height of 640, wy = 220.4 gives row 640
            // - 1 - 220 = 419.
            const int sx = int(wx), sy = shot.height - 1 - int(wy);
            if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
            ++r.usable;
            const uint8_t* s = shot.at(sx, sy);
            // The node's colour tints the picture channel by channel: 255 leaves it as it is, and
            // 128 turns a 200 into 100.
            const int er = c[0] * cr / 255, eg = c[1] * cg / 255, eb = c[2] * cb / 255;
            if (std::abs(s[0] - er) <= 16 && std::abs(s[1] - eg) <= 16 &&
                std::abs(s[2] - eb) <= 16) {
                ++r.matched;
            } else if (r.firstMismatch.empty()) {
                std::ostringstream m;
                m << node.value("name", std::string()) << " at view (" << sx << ", " << sy
                  << "): screen " << int(s[0]) << "," << int(s[1]) << "," << int(s[2])
                  << ", picture " << er << "," << eg << "," << eb;
                r.firstMismatch = m.str();
            }
        }
    }
    return r;
}

// --- the player ------------------------------------------------------------------------------

void PlayerTest::SetUp() {
    // mkdtemp() replaces the X's in place, so it needs a writable buffer, and `pattern` holds the
    // real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "abc-desktop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    temp = pattern;
    display = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(display->display().empty()) << display->error();
    ASSERT_TRUE(onPath("xdotool")) << "xdotool is not installed (Debian package xdotool)";
}

// The order matters: the player ends before the display it draws on, and its output and log are
// printed before their folder is deleted.
void PlayerTest::TearDown() {
    if (player.running()) player.stop(10);
    display.reset();
    if (HasFailure()) {
        std::fprintf(stderr, "--- player output ---\n%s\n--- log ---\n%s\n", playerOutput().c_str(),
                     readFile(logPath()).c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
}

// XDG_CONFIG_HOME has to stay in step with settingsPath(), which looks for the settings under the
// same "config" folder. Needs the display made by SetUp.
std::map<std::string, std::string> PlayerTest::playerEnvironment() const {
    return {{"DISPLAY", display->display()},
            {"WAYLAND_DISPLAY", ""},
            {"LIBGL_ALWAYS_SOFTWARE", "1"},
            {"XDG_CONFIG_HOME", (temp / "config").string()},
            {"XDG_CACHE_HOME", (temp / "cache").string()},
            {"SDL_AUDIODRIVER", "dummy"}};
}

void PlayerTest::launch(std::vector<std::string> args, std::map<std::string, std::string> env) {
    args.insert(args.begin(), {PLAYER_BINARY, "--log", logPath()});
    std::map<std::string, std::string> e = playerEnvironment();
    for (auto& [k, v] : env) e[k] = v;
    // Without this, waitForLog() could match entries of an earlier launch in the same test.
    std::filesystem::remove(logPath());
    // The number gives each launch its own output file; playerOutput() counts up to it.
    ++launches;
    ASSERT_TRUE(
        player.start(args, e, (temp / ("player-" + std::to_string(launches) + ".txt")).string()))
        << "cannot start " << PLAYER_BINARY;
}

int PlayerTest::waitExit(double seconds) {
    return player.wait(seconds);
}

int PlayerTest::quit() {
    const int code = player.stop(20);
    // Under the sanitizer, LeakSanitizer's own stop-the-world tracer now and then crashes while
    // the GL driver's threads wind down at exit, before it has looked for any leak. That says
    // nothing about the player; a real leak report still fails.
    const std::string out = playerOutput();
    if (code != 0 && out.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
        out.find("Tracer caught signal") != std::string::npos &&
        out.find("detected memory leaks") == std::string::npos) {
        std::fprintf(stderr, "note: LeakSanitizer's tracer crashed at the player's exit\n");
        return 0;
    }
    return code;
}

std::vector<json> PlayerTest::log() const {
    return readLog(logPath());
}

// Positions stay valid while the log grows: an unfinished line is dropped, so its entry takes that
// same index once complete. A test can thus note the size before an action and search from there.
std::vector<json> readLog(const std::string& path) {
    std::vector<json> out;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        json j = json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));  // a line still being written
    }
    return out;
}

// Looks through the log before it checks the time or the player, so an entry already written is
// found even after the player has exited.
std::optional<json> PlayerTest::waitForLog(const std::function<bool(const json&)>& pred,
                                           double seconds, std::size_t from) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const std::vector<json> entries = log();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (pred(entries[i])) return entries[i];
        if (std::chrono::steady_clock::now() > end || !player.running()) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Captures the name by value because the predicate outlives this call. The defaults in value() let
// entries without these keys simply not match.
std::function<bool(const json&)> PlayerTest::effect(const std::string& file) {
    return [file](const json& e) {
        return e.value("kind", "") == "effect" && e.value("file", "") == file;
    };
}

std::function<bool(const json&)> PlayerTest::scene(const std::string& name) {
    return [name](const json& e) {
        return e.value("kind", "") == "scene" && e.value("name", "") == name;
    };
}

// Searches at least once, whatever `seconds` is. xdotool takes the title as a regular expression,
// hence the anchors. Only lines made up entirely of digits pass as window ids, and of several the
// first is returned.
std::string PlayerTest::findWindow(const std::string& title, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        int code = -1;
        std::string out = runCapture({"xdotool", "search", "--name", "^" + title + "$"},
                                     {{"DISPLAY", display->display()}}, 10, &code);
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line))
            if (!line.empty() && std::all_of(line.begin(), line.end(), ::isdigit)) return line;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < end && player.running());
    return {};
}

bool PlayerTest::xdotool(const std::vector<std::string>& args, double seconds) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    int code = -1;
    runCapture(argv, {{"DISPLAY", display->display()}}, seconds, &code);
    return code == 0;
}

bool PlayerTest::click(const std::string& window, eng::Vec2 view) {
    return xdotool({"mousemove", "--window", window, number(view.x), number(view.y), "click", "1"});
}

bool PlayerTest::dragAlong(const std::string& window, const std::vector<eng::Vec2>& path,
                           double secondsPerStep) {
    if (path.empty()) return false;
    // One xdotool run for the whole stroke, so the steps keep their pace.
    std::vector<std::string> a{
        "mousemove", "--window", window, number(path[0].x), number(path[0].y), "mousedown",
        "1",         "sleep",    "0.1"};
    const std::string pause = std::to_string(secondsPerStep);
    for (std::size_t i = 1; i < path.size(); ++i) {
        a.insert(a.end(), {"mousemove", "--window", window, number(path[i].x), number(path[i].y),
                           "sleep", pause});
    }
    a.insert(a.end(), {"sleep", "0.1", "mouseup", "1"});
    // The time limit grows with the stroke: 100 points at 0.03 s each give 30 + 100 * 0.03 * 2 =
    // 36 s.
    return xdotool(a, 30 + double(path.size()) * secondsPerStep * 2);
}

std::string PlayerTest::settingsText() const {
    return readFile(settingsPath());
}

std::string PlayerTest::playerOutput() const {
    std::string all;
    for (int i = 1; i <= launches; ++i)
        all += readFile((temp / ("player-" + std::to_string(i) + ".txt")).string());
    return all;
}

}  // namespace desktop_test
