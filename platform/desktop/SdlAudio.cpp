/*
 * Plays music and effects through SDL_mixer. Files go from the asset folder through playable() to
 * a decoder: effects are decoded whole and cached in chunks_, while a track streams from
 * musicData_, which must outlive it. With the limiter in place sounds are mixed at a quarter of
 * their volume, and limitMix raises the finished mix on the audio thread. Until open() succeeds,
 * effects are dropped and music calls only update the remembered state.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "engine/runtime/Director.h"
#include "platform/desktop/SoundCheck.h"

namespace desktop {

namespace {
constexpr int kFirstChannels = 16, kMaxChannels = 64;

// ALSA prints its own lines on stderr when there is no sound card, before SDL reports the
// failure; the player says it once itself, so ALSA's handler is silenced (if ALSA is there).
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open for the process
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaMessage);
}

void warn(const std::string& text) {
    if (eng::Director* d = eng::Director::existing()) {
        d->diagnostics().warnOnce(text);
    } else {
        SDL_Log("warning: %s", text.c_str());
    }
}

// A file SDL_mixer can be given: false (with one warning naming it) for a damaged one. A
// sound found whole before (`checked`, when given) is not decoded again to check it.
bool playable(const std::string& file, const std::vector<uint8_t>& data, CheckedSounds* checked) {
    if (checked && checked->known(data)) return true;
    const std::string damage = soundDamage(data);
    if (damage.empty()) {
        if (checked) checked->add(data);
        return true;
    }
    warn("damaged sound: " + file + " (" + damage + "), not played");
    return false;
}
}  // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // The callback goes first, since it reaches limiter_ through this object. Chunks and music are
    // freed while the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    freeMusic();
    for (auto& [name, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::rememberCheckedSounds(const std::string& path) {
    checked_ = std::make_unique<CheckedSounds>(path);
}

bool SdlAudio::open() {
    if (open_) return true;
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn(std::string("no audio device (") + SDL_GetError() + "): the game plays silently");
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        warn(std::string("no MP3 decoder in SDL_mixer (") + Mix_GetError() + ")");
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn(std::string("no audio device (") + Mix_GetError() + "): the game plays silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_ = Mix_AllocateChannels(kFirstChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may settle on another format than the one requested, and limitMix treats the
    // stream as 16-bit samples. limiter_ and outputChannels_ are set before the callback is
    // registered, because the audio thread may call it at once. The factor 1 / 0.25 = 4 makes up
    // for the headroom.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) {
        outputChannels_ = channels;
        limiter_ = std::make_unique<eng::PeakLimiter>(1.0f / kHeadroom, kCeiling, rate, 0.08f);
        Mix_SetPostMix(&SdlAudio::limitMix, this);
    } else {
        warn("the sound device is not 16-bit: the mix plays without its limiter");
    }
    open_ = true;
    // Needs open_ to be set; it brings in a volume or ducking gain chosen before the device
    // opened.
    applyMusicVolume();
    return true;
}

void SdlAudio::limitMix(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // A frame holds one sample for each channel: 4096 bytes of stereo are 4096 / 4 = 1024 frames.
    const int frameBytes = int(sizeof(int16_t)) * audio->outputChannels_;
    if (!audio->limiter_ || frameBytes <= 0 || bytes <= 0) return;
    audio->limiter_->process(reinterpret_cast<int16_t*>(stream), std::size_t(bytes / frameBytes),
                             audio->outputChannels_);
}

void SdlAudio::applyMusicVolume() {
    const float limited = limiter_ ? kHeadroom : 1.0f;
    const float volume = static_cast<float>(musicVolume_) / 100.0f;
    // MIX_MAX_VOLUME is 128, so full volume without ducking gives 0.25 * 128 = 32 under the
    // limiter, and 50 percent gives 16.
    if (open_) Mix_VolumeMusic(int(std::lround(limited * duckGain_ * volume * MIX_MAX_VOLUME)));
}

void SdlAudio::setMusicDuckGain(float gain) {
    // std::clamp would let NaN through, so a gain that is not finite counts as no ducking.
    duckGain_ = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    applyMusicVolume();
}

double SdlAudio::soundSeconds(const std::string& file) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(file);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!c || Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) return 0;
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    // Loading converted the chunk to the device's format, so its length is measured in that
    // format: 352800 bytes of 16-bit stereo at 44100 Hz are 352800 / (44100 * 2 * 2) = 2 seconds.
    return bytes > 0 ? double(c->alen) / (double(rate) * channels * bytes) : 0;
}

void SdlAudio::freeMusic() {
    // The track goes before its buffer, because it reads from it.
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicData_.clear();
    musicData_.shrink_to_fit();
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    musicPlaying_ = !file.empty();  // a missing track plays silence, as on a device
    if (!open_) {
        musicFile_ = file;
        return;
    }
    Mix_HaltMusic();
    // Asking for the loaded track again restarts it without reading the file. After a failed load
    // music_ is null, so the same name is tried afresh.
    if (file != musicFile_ || !music_) {
        freeMusic();
        musicFile_ = file;
        if (file.empty() || !eng::director().assets().read(file, musicData_)) return;
        if (!playable(file, musicData_, checked_.get())) {
            musicData_.clear();
            return;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(musicData_.data(), int(musicData_.size()));
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            warn("cannot play " + file + ": " + Mix_GetError());
            musicData_.clear();
            return;
        }
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
        warn("cannot play " + file + ": " + Mix_GetError());
}

void SdlAudio::pauseMusic() {
    musicPlaying_ = false;
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    musicPlaying_ = !musicFile_.empty();
    if (open_) Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() const {
    // Without a loaded track the answer is what was last asked for. With one the mixer decides, so
    // a track that has run out counts as stopped.
    if (!open_ || !music_) return musicPlaying_;
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    // A null chunk is a hit too: a file that failed once is not read or checked again.
    if (it != chunks_.end()) {
        it->second.lastUse = ++chunkUses_;
        return it->second.chunk;
    }
    Mix_Chunk* c = nullptr;
    std::vector<uint8_t> data;
    if (eng::director().assets().read(file, data) && playable(file, data, checked_.get())) {
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
        c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // decoded completely here
        if (!c) warn("cannot play " + file + ": " + Mix_GetError());
    }
    chunks_[file] = {c, ++chunkUses_};
    // The new chunk is on no channel yet, so it is named as the one to keep; otherwise it could be
    // freed before its first play.
    if (c) dropIdleChunks(c);
    return c;
}

void SdlAudio::dropIdleChunks(const Mix_Chunk* keep) {
    // Freeing a chunk stops the channels playing it, so chunks in use are left out and do not
    // count towards the limit.
    std::set<const Mix_Chunk*> playing{keep};
    for (int ch = 0; ch < channels_; ++ch)
        if (Mix_Playing(ch)) playing.insert(Mix_GetChunk(ch));  // paused ones count as playing
    std::vector<std::pair<uint64_t, std::string>> idle;         // (last use, name)
    std::size_t idleBytes = 0;
    for (const auto& [name, c] : chunks_) {
        if (!c.chunk || playing.count(c.chunk)) continue;
        idle.emplace_back(c.lastUse, name);
        idleBytes += c.chunk->alen;
    }
    // Puts the oldest use first. With the limit of 1048576 bytes, three idle effects of 500000
    // bytes hold 1500000: freeing the oldest leaves 1000000 and the loop stops.
    std::sort(idle.begin(), idle.end());
    for (const auto& [use, name] : idle) {
        if (idleBytes <= kIdleChunkBytes) break;
        auto it = chunks_.find(name);
        idleBytes -= it->second.chunk->alen;
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
}

std::size_t SdlAudio::chunkBytes() const {
    std::size_t n = 0;
    for (const auto& [name, c] : chunks_)
        if (c.chunk) n += c.chunk->alen;
    return n;
}

int SdlAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 && channels_ < kMaxChannels) {
        // Every channel busy: add more rather than drop the sound.
        const int first = channels_;
        // Channels count from 0, so the old count is the first new channel: growing from 16 to 32
        // plays this sound on channel 16. At 64 the sound is dropped.
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
        channel = first < channels_ ? Mix_PlayChannel(first, c, loop ? -1 : 0) : -1;
    }
    if (channel < 0) return 0;
    const float g = (std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f) *
                    static_cast<float>(effectsVolume_) / 100.0f;
    const float headroom = limiter_ ? kHeadroom : 1.0f;
    Mix_Volume(channel, int(std::lround(g * headroom * MIX_MAX_VOLUME)));
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Only the side away from the sound is turned down: a pan of 0.5 gives left 128 and right 255.
    const auto left = uint8_t(std::lround(255 * (p > 0 ? 1 - p : 1.0f)));
    const auto right = uint8_t(std::lround(255 * (p < 0 ? 1 + p : 1.0f)));
    Mix_SetPanning(channel, left, right);
    // 0 tells the caller that nothing was played, so ids go back to 1 before the counter can
    // overflow.
    if (nextEffectId_ == INT_MAX) nextEffectId_ = 1;
    return nextEffectId_++;
}

void SdlAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::setMusicVolume(int percent) {
    musicVolume_ = eng::clampPercent(percent);
    applyMusicVolume();
}

void SdlAudio::setEffectsVolume(int percent) {
    // playEffect reads this when a sound starts; effects already playing keep their volume.
    effectsVolume_ = eng::clampPercent(percent);
}

}  // namespace desktop
