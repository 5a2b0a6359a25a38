/*
 * Replaces sound output with log lines and keeps just enough state to answer questions about it.
 * Play calls are logged before the file is looked up, so a request stands in the log ahead of any
 * warning about its missing file. soundSeconds works differently: it logs no call, measures the
 * real file and remembers the answer.
 */
#include "platform/headless/HeadlessServices.h"

#ifndef ABC_HEADLESS_NO_MPG123
#include <mpg123.h>
#endif

#include <climits>

#include "engine/runtime/Director.h"

namespace headless {

// An empty name is false without a warning, as it names no file that could be missing.
bool LoggingAudio::checkAsset(const std::string& file) const {
    if (file.empty()) return false;
    if (eng::director().assets().exists(file)) return true;
    // Same text as the engine's asset lookup, so a name is reported once whoever finds it.
    eng::director().diagnostics().warnOnce("missing asset: " + file);
    return false;
}

void LoggingAudio::playMusic(const std::string& file, bool loop) {
    log_.musicPlay(file, loop);
    checkAsset(file);
    // A missing track still counts as playing (silence), as it would on a device.
    music_ = file;
    // An empty name stops the music and also makes a later resumeMusic do nothing, since that
    // tests music_.
    playing_ = !file.empty();
}

void LoggingAudio::pauseMusic() {
    log_.musicOp("pause");
    playing_ = false;
}

void LoggingAudio::resumeMusic() {
    log_.musicOp("resume");
    playing_ = !music_.empty();
}

int LoggingAudio::playEffect(const std::string& file, bool, float, float, float) {
    log_.effect(file);
    if (!checkAsset(file)) return 0;
    // Starts again at 1 before the increment could overflow; 0 is kept for "nothing plays".
    if (nextEffectId_ == INT_MAX) nextEffectId_ = 1;
    return nextEffectId_++;
}

double LoggingAudio::soundSeconds(const std::string& file) {
    // Failures are remembered as 0 too, so an unreadable file is tried once.
    auto known = seconds_.find(file);
    if (known != seconds_.end()) return known->second;
    double seconds = 0;
#ifndef ABC_HEADLESS_NO_MPG123
    const std::string path = eng::director().assets().root() + "/" + file;
    if (eng::director().assets().exists(file)) {
        if (mpg123_handle* mh = mpg123_new(nullptr, nullptr)) {
            mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
            long rate = 0;
            int channels = 0, encoding = 0;
            if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
                // The scan goes through the whole file, which makes the length exact rather than
                // an estimate.
                if (mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK &&
                    mpg123_scan(mh) == MPG123_OK && rate > 0) {
                    const off_t samples = mpg123_length(mh);
                    // The length counts samples per channel, so stereo needs no halving: 66150 at
                    // a rate of 44100 is 1.5 seconds.
                    if (samples > 0) seconds = double(samples) / double(rate);
                }
                mpg123_close(mh);
            }
            mpg123_delete(mh);
        }
    }
#endif
    seconds_[file] = seconds;
    return seconds;
}

void LoggingAudio::stopAllEffects() {
    log_.effectsStopAll();
}

void LoggingAudio::setMusicVolume(int percent) {
    percent = eng::clampPercent(percent);
    // Compared after clamping, so an out-of-range request that ends at the current volume logs
    // nothing.
    if (percent == musicVolume_) return;
    musicVolume_ = percent;
    log_.volume("music", percent);
}

void LoggingAudio::setEffectsVolume(int percent) {
    percent = eng::clampPercent(percent);
    if (percent == effectsVolume_) return;
    effectsVolume_ = percent;
    log_.volume("effects", percent);
}

}  // namespace headless
