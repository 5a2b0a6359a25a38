/*
 * Turns voice start times and lengths into a music gain. Voices share one hold end, and the gain
 * at a moment follows from that and the ramp's start, so the curve needs no stepping. The
 * per-frame update sends it on.
 */
#include "engine/services/MusicDucking.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"

namespace eng {

namespace {

float ramp(float fromDb, float toDb, double elapsed, double seconds) {
    const double f = std::clamp(elapsed / seconds, 0.0, 1.0);
    return static_cast<float>(fromDb + (toDb - fromDb) * f);
}

}  // namespace

float MusicDucker::gainDb(double now) const {
    if (now < holdEnd_) return ramp(rampFromDb_, kDuckDb, now - rampStart_, kAttackSeconds);
    // Coming back from where the music was when the hold ended.
    const float atEnd = ramp(rampFromDb_, kDuckDb, holdEnd_ - rampStart_, kAttackSeconds);
    // Voices stopped 0.025 s into an attack from 0 dB leave the music at -6 dB, and it rises from
    // there.
    return ramp(atEnd, 0.0f, now - holdEnd_, kReleaseSeconds);
}

bool MusicDucker::voiceStarted(double now, double seconds) {
    if (!(seconds > 0)) return false;  // a voice of no length holds nothing
    const bool wasDown = ducked(now);
    if (!wasDown) {
        // Read before rampStart_ moves, so a voice during the release starts without a jump.
        rampFromDb_ = gainDb(now);
        rampStart_ = now;
    }
    holdEnd_ = std::max(holdEnd_, now + seconds + kHoldSeconds);
    return !wasDown;
}

void MusicDucker::voicesStopped(double now) {
    // Past the hold, moving its end to now would drop the music again and replay the release.
    if (ducked(now)) holdEnd_ = now;
}

double DuckingAudio::now() const {
    Director* d = Director::existing();
    return d ? d->time() : 0.0;
}

int DuckingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                             float gain) {
    const int id = inner_->playEffect(file, loop, pitch, pan, gain);
    if (isVoice_ && isVoice_(file)) {
        double seconds = inner_->soundSeconds(file);
        if (!(seconds > 0)) seconds = kUnknownVoiceSeconds;
        // A hold may have run out since the last update; down_ then spares the platform a second
        // true.
        if (ducker_.voiceStarted(now(), seconds) && !down_) {
            down_ = true;
            inner_->musicDucked(true);
        }
    }
    return id;
}

void DuckingAudio::stopAllEffects() {
    inner_->stopAllEffects();
    ducker_.voicesStopped(now());
}

void DuckingAudio::update(double t) {
    if (down_ && !ducker_.ducked(t)) {
        down_ = false;
        inner_->musicDucked(false);
    }
    const float gain = std::pow(10.0f, ducker_.gainDb(t) / 20.0f);
    if (std::fabs(gain - sentGain_) < 1e-4f) return;
    sentGain_ = gain;
    inner_->setMusicDuckGain(gain);
}

}  // namespace eng
