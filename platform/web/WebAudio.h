#pragma once
// Sound through the browser's Web Audio API (platform/web/js/audio.js): each file is read once
// through the engine's asset folder (a missing one is reported once by name and stays silent)
// and decoded by the browser, MP3 included. Music is one looping buffer source, so the loop has
// no gap; pause keeps the position and resume starts from it. Effects overlap, each on a source
// of its own with its gain, pan and pitch.
//
// Browsers start audio only after a user gesture: until the page's first touch, click or key
// the context is suspended, and the strictest browsers let it run only once a tap ends. Every
// gesture asks it to run until it does. Music asked for before then starts when it runs;
// effects asked for before the first gesture are dropped rather than played late, and those
// asked for after it (the first tap's click) play as the context starts.
#include <set>
#include <string>

#include "engine/services/Services.h"

namespace web {

class WebAudio : public eng::AudioService {
public:
    WebAudio();

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    // The music plays at its volume times the ducking gain; effects at their own gain times
    // the effects volume.
    void setMusicVolume(int percent) override;
    void setEffectsVolume(int percent) override;
    void setMusicDuckGain(float gain) override;
    // From the decoded sound; 0 while the browser is still decoding it (or cannot).
    double soundSeconds(const std::string& file) override;

    // The page was hidden or shown again: the audio context sleeps while hidden.
    void setPageVisible(bool visible);
    // Called every frame: music asked for while its file was still arriving starts once it is
    // here.
    void startArrivedMusic();
    // Mixing: the gain the music plays at (now and for later tracks) and the factor on every
    // later effect's own gain; 1 = as recorded. For the service's volume and ducking calls.
    void setMusicGain(float gain);
    void setEffectsGain(float gain);

private:
    // True when the browser has (or is decoding) the file's sound.
    bool load(const std::string& file);
    void applyMusicGain();

    std::set<std::string> loaded_;   // handed to the browser
    std::set<std::string> missing_;  // not in the asset folder: silent
    std::string musicFile_;
    bool musicLoop_ = true;
    bool musicPlaying_ = false;
    bool musicArriving_ = false;  // musicFile_ is still on its way
    int nextEffectId_ = 1;
    int musicVolume_ = 100;
    float duckGain_ = 1.0f;
};

}  // namespace web
