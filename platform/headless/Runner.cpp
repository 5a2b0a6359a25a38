/*
 * Plays the game without a window on virtual time, each processed frame moving the director on by
 * kFrameDt however long it really takes. The constructor connects the log and the services to the
 * global director, launch starts the application, and the touch and wait methods then drive it.
 * Touches are queued on the director, so a press needs a frame after it before the next step.
 * Constructor and destructor both reset that shared director, so two runners must not be alive at
 * once. run plays a parsed script through the same methods.
 */
#include "platform/headless/Runner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileSettings.h"
#include "engine/services/ScreenDensity.h"
#include "platform/headless/HeadlessServices.h"
#ifdef ABC_HEADLESS_PDF_SHEET
#include "platform/sheet/PdfSheet.h"
#endif
#include "platform/headless/StateDump.h"
#include "platform/shared/AssetFolder.h"
#include "platform/shared/EventLog.h"
#include "platform/shared/LoggedServices.h"

namespace headless {
namespace {

// A fresh folder under the system's temporary directory; empty if none could be made.
std::string makeTempFolder() {
    // The error_code form keeps a missing temporary directory from throwing.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "abc-trail-XXXXXX").string();
    // mkdtemp fills in the X's inside `pattern`, which is why it gets a writable string, and
    // creates the folder under a name not yet in use.
    if (char* made = mkdtemp(pattern.data())) return made;
    return {};
}

// A fresh, empty settings file: a first run, which is no reason for a "missing" warning.
std::string defaultSettingsPath(std::string& tempFolder) {
    // Handed back through the reference so the destructor can remove the folder. It stays empty
    // for the fallback, whose settings.txt is therefore left behind.
    tempFolder = makeTempFolder();
    if (tempFolder.empty()) return "settings.txt";  // current folder as a last resort
    std::string path = (std::filesystem::path(tempFolder) / "settings.txt").string();
    std::ofstream(path, std::ios::binary);
    return path;
}

// A point's position in the list becomes its touch id. To follow the same fingers, down, move and
// up must list them in the same order.
eng::TouchList touchesAt(const std::vector<eng::Vec2>& points) {
    eng::TouchList list;
    for (std::size_t i = 0; i < points.size(); ++i)
        list.push_back({static_cast<int>(i), points[i]});
    return list;
}

long long framesFor(double seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    // Rounded to the nearest frame at 60 a second: 0.5 s gives 30, 0.01 s gives 1 (from 0.6), and
    // 0.008 s gives 0 (from 0.48).
    return std::llround(seconds * 60.0);
}

}  // namespace

// The order of the members matters. `log` comes before the services that point to it and `store`
// before `settings`, so what is referred to is built first and destroyed last.
struct Runner::Impl {
    Options options;
    std::string tempFolder;  // made by us, removed with the runner
    std::string settingsPath;
    shared::EventLog log;
    LoggingAudio audio{log};
    std::unique_ptr<eng::FileSettingsStore> store;
    std::unique_ptr<shared::LoggedSettings> settings;  // the store, each set and flush logged
    LoggingHost host{log};
    shared::LoggedRecorder recorder{&log};
    // Empty when the caller passed in an application of its own; `app` points to the running one
    // in either case.
    std::unique_ptr<eng::Application> ownedApp;
    eng::Application* app = nullptr;

    void queue(eng::TouchPhase phase, const std::vector<eng::Vec2>& points) {
        if (points.empty()) return;
        eng::director().touches().queue(phase, touchesAt(points));
    }
};

Runner::Runner(Options options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = std::move(options);
    if (m.options.assets.empty()) m.options.assets = shared::defaultAssetFolder();
    m.settingsPath =
        m.options.settingsPath.empty() ? defaultSettingsPath(m.tempFolder) : m.options.settingsPath;
    m.store = std::make_unique<eng::FileSettingsStore>(m.settingsPath);
    m.settings = std::make_unique<shared::LoggedSettings>(*m.store, &m.log);
    if (!m.options.logPath.empty()) m.log.openFile(m.options.logPath);
    m.log.setEcho(m.options.echoLog);
    m.log.setKeep(m.options.keepLog);
    m.log.setObserver(m.options.onLogLine);

    // The reset comes before the reference is taken and the settings below are made, so they apply
    // to the new director and nothing from an earlier runner remains.
    eng::Director::reset();
    eng::Director& d = eng::director();
    d.setWinSize({static_cast<float>(m.options.width), static_cast<float>(m.options.height)});
    d.setPixelsPerMillimetre(eng::pixelsPerMillimetreAt(m.options.dpi));
    d.assets().setRoot(m.options.assets);
    d.diagnostics().setQuiet(m.options.quiet);
    // The callbacks hold a reference to the Impl, which is on the heap and stays at one address.
    // The destructor resets the director before the Impl is freed, so they are not left dangling.
    d.diagnostics().setSink([&m](const std::string& text) { m.log.warning(text); });
    d.setServices({&m.audio, m.settings.get(), &m.host, &m.recorder});
    d.setSceneEnteredHook([&m](eng::Scene* scene) { m.log.sceneEntered(scene); });
#ifdef ABC_HEADLESS_PDF_SHEET
    sheet::setWriter([](const sheet::Request& request) {
        return sheet_pdf::saveToDocuments(request, eng::director().assets().root());
    });
#endif
}

Runner::~Runner() {
    // The director goes first: its scenes may still call the services while they are freed.
    eng::Director::reset();
    // The application goes while the log and services still exist; they are freed with impl_ after
    // this body.
    impl_->ownedApp.reset();
    if (!impl_->tempFolder.empty()) {
        std::error_code ec;
        // Errors are dropped here, since a destructor must not throw.
        std::filesystem::remove_all(impl_->tempFolder, ec);
    }
}

bool Runner::launch(eng::Application& app) {
    Impl& m = *impl_;
    // One launch per runner. `app` is set before onLaunch runs, so a failed launch cannot be tried
    // again on the same runner.
    if (m.app) return false;
    m.app = &app;
    app.setGLContextAttributes();
    return app.onLaunch();
}

void Runner::frame() {
    eng::Director& d = eng::director();
    // Stopped animation processes no frame: virtual time stands still.
    if (d.isAnimating()) d.mainLoop(kFrameDt);
}

void Runner::wait(double seconds) {
    // The count is fixed at the start, so the loop ends even if animation stops and the frames no
    // longer advance time.
    for (long long i = framesFor(seconds); i > 0; --i) frame();
}

void Runner::down(const std::vector<eng::Vec2>& points) {
    impl_->queue(eng::TouchPhase::Began, points);
}

void Runner::move(const std::vector<eng::Vec2>& points) {
    impl_->queue(eng::TouchPhase::Moved, points);
}

void Runner::up(const std::vector<eng::Vec2>& points) {
    impl_->queue(eng::TouchPhase::Ended, points);
}

// The frame between press and release lets the game see them apart; a tap takes two frames in all.
void Runner::tap(eng::Vec2 p) {
    down({p});
    frame();
    up({p});
    frame();
}

void Runner::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    // At least one step, so a drag of 0 seconds still moves and the division below has no zero.
    // With the press and release frames, 0.5 s takes 32 frames.
    long long n = std::max(1LL, framesFor(seconds));
    down({from});
    frame();
    for (long long i = 1; i <= n; ++i) {
        double f = static_cast<double>(i) / static_cast<double>(n);
        // Four steps from x = 0 to x = 100 give 25, 50, 75 and 100. The last step uses `to`
        // itself, so rounding cannot leave the finger beside the point where it is lifted.
        eng::Vec2 p = i == n ? to
                             : eng::Vec2(static_cast<float>(from.x + (to.x - from.x) * f),
                                         static_cast<float>(from.y + (to.y - from.y) * f));
        move({p});
        frame();
    }
    up({to});
    frame();
}

void Runner::background() {
    // Before a launch there is no application to tell, so the call does nothing.
    if (impl_->app) impl_->app->onBackground();
}

void Runner::foreground() {
    if (impl_->app) impl_->app->onForeground();
}

// Stops at the first command that fails, which only a dump can do; the effects of earlier commands
// remain.
bool Runner::run(const std::vector<Command>& commands, std::string* error) {
    for (const Command& c : commands) {
        switch (c.kind) {
            case Command::Kind::Wait:
                wait(c.seconds);
                break;
            case Command::Kind::Down:
                down(c.points);
                break;
            case Command::Kind::Move:
                move(c.points);
                break;
            case Command::Kind::Up:
                up(c.points);
                break;
            case Command::Kind::Tap:
                // A tap uses the first point and a drag the first two; with fewer points the
                // command is skipped and does not count as a failure.
                if (!c.points.empty()) tap(c.points[0]);
                break;
            case Command::Kind::Drag:
                if (c.points.size() >= 2) drag(c.points[0], c.points[1], c.seconds);
                break;
            case Command::Kind::Dump:
                if (!dumpTo(c.file)) {
                    if (error)
                        *error =
                            "line " + std::to_string(c.line) + ": cannot write dump file " + c.file;
                    return false;
                }
                break;
            case Command::Kind::Background:
                background();
                break;
            case Command::Kind::Foreground:
                foreground();
                break;
        }
    }
    return true;
}

std::string Runner::dumpJson() const {
    return dumpState();
}

bool Runner::dumpTo(const std::string& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << dumpJson();
    // Without the flush, a write error could stay hidden in the buffer until the stream closes,
    // after the result was returned.
    out.flush();
    return static_cast<bool>(out);
}

// This reference and those returned below point into the Impl, so they are valid only while the
// runner lives.
const std::string& Runner::logFileError() const {
    return impl_->log.fileError();
}

const std::vector<std::string>& Runner::log() const {
    return impl_->log.lines();
}
double Runner::time() const {
    return eng::director().time();
}
const Options& Runner::options() const {
    return impl_->options;
}
const std::string& Runner::settingsPath() const {
    return impl_->settingsPath;
}
eng::Application* Runner::application() const {
    return impl_->app;
}

// Takes ownership and nothing more: application() stays null until launch is called with the
// object.
void Runner::setOwnedApplication(std::unique_ptr<eng::Application> app) {
    impl_->ownedApp = std::move(app);
}

}  // namespace headless
