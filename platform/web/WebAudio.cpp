/*
 * Turns the game's requests for music and effects into calls on the JavaScript audio code. Both
 * kinds go through load, which hands a file over once and remembers a file that cannot be read.
 * Music asked for before its file has arrived is kept in musicFile_, musicLoop_ and musicArriving_
 * until the per-frame startArrivedMusic finds it here, whereas an effect asked for too early is
 * dropped. Volume and ducking are stored apart and multiplied into one music gain.
 */
#include "platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"

// Implemented in js/audio.js.
extern "C" {
void abc_audio_init();
void abc_audio_load(const char* name, const uint8_t* data, int size);
void abc_audio_music_play(const char* name, int loop);
void abc_audio_music_pause();
void abc_audio_music_resume();
void abc_audio_effect_play(int id, const char* name, int loop, float pitch, float pan, float gain);
void abc_audio_effects_stop();
void abc_audio_set_visible(int visible);
void abc_audio_set_music_gain(float gain);
void abc_audio_set_effects_gain(float gain);
int abc_asset_arriving(const char* name);  // js/page.js
double abc_audio_seconds(const char* name);
}

namespace web {

WebAudio::WebAudio() {
    abc_audio_init();
}

bool WebAudio::load(const std::string& file) {
    if (file.empty() || missing_.count(file)) return false;
    if (loaded_.count(file)) return true;
    if (abc_asset_arriving(file.c_str())) return false;  // not missing: asked again later
    std::vector<uint8_t> bytes;
    if (!eng::director().assets().read(file, bytes)) {  // warns once by name
        missing_.insert(file);
        return false;
    }
    // The buffer is freed when load returns, so this pointer is good only during the call.
    abc_audio_load(file.c_str(), bytes.data(), int(bytes.size()));
    loaded_.insert(file);
    return true;
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    // A missing track still counts as playing (silence), as on the other players.
    musicPlaying_ = !file.empty();
    musicArriving_ = false;
    if (load(file)) {
        abc_audio_music_play(file.c_str(), loop ? 1 : 0);
    } else {
        // load also fails for an empty or missing name, so arrival is asked again to single out a
        // file worth waiting for. The pause silences the previous track meanwhile.
        musicArriving_ = !file.empty() && abc_asset_arriving(file.c_str());
        abc_audio_music_pause();
    }
}

void WebAudio::startArrivedMusic() {
    if (!musicArriving_ || abc_asset_arriving(musicFile_.c_str())) return;
    musicArriving_ = false;
    // Arrived but unreadable: the track stays silent while musicPlaying_ keeps what the game last
    // asked for.
    if (!load(musicFile_)) return;
    abc_audio_music_play(musicFile_.c_str(), musicLoop_ ? 1 : 0);
    if (!musicPlaying_) abc_audio_music_pause();  // paused meanwhile: resumes from the start
}

void WebAudio::pauseMusic() {
    musicPlaying_ = false;
    abc_audio_music_pause();
}

void WebAudio::resumeMusic() {
    if (musicFile_.empty()) return;
    musicPlaying_ = true;
    abc_audio_music_resume();
}

int WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!load(file)) return 0;
    // Going back to 1 before INT_MAX is handed out keeps the increment from overflowing, and keeps
    // 0 free to mean that nothing was played.
    if (nextEffectId_ == INT_MAX) nextEffectId_ = 1;
    const int id = nextEffectId_++;
    abc_audio_effect_play(id, file.c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}

void WebAudio::stopAllEffects() {
    abc_audio_effects_stop();
}

void WebAudio::setMusicVolume(int percent) {
    musicVolume_ = eng::clampPercent(percent);
    applyMusicGain();
}

void WebAudio::setEffectsVolume(int percent) {
    setEffectsGain(float(eng::clampPercent(percent)) / 100.0f);
}

void WebAudio::setMusicDuckGain(float gain) {
    // A negative or NaN gain fails the comparison and becomes silence.
    duckGain_ = gain > 0 ? gain : 0.0f;
    applyMusicGain();
}

void WebAudio::applyMusicGain() {
    // Volume 80 with a ducking gain of 0.5 gives 0.8 * 0.5 = 0.4.
    setMusicGain(float(musicVolume_) / 100.0f * duckGain_);
}

double WebAudio::soundSeconds(const std::string& file) {
    // Asking for a length does not load the file: the answer is 0 until a play call has handed it
    // over.
    if (file.empty() || missing_.count(file) || !loaded_.count(file)) return 0;
    return abc_audio_seconds(file.c_str());
}

void WebAudio::setMusicGain(float gain) {
    abc_audio_set_music_gain(gain);
}

void WebAudio::setEffectsGain(float gain) {
    abc_audio_set_effects_gain(gain);
}

void WebAudio::setPageVisible(bool visible) {
    abc_audio_set_visible(visible ? 1 : 0);
}

}  // namespace web

// Called by js/audio.js when the browser cannot decode a sound file: one warning by name, as
// the desktop player gives for a damaged MP3.
extern "C" EMSCRIPTEN_KEEPALIVE void abc_audio_damaged(const char* name) {
    eng::director().diagnostics().warnOnce(std::string("damaged sound: ") + (name ? name : "") +
                                           " (the browser cannot decode it), not played");
}
