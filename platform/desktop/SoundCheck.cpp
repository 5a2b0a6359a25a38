#include "platform/desktop/SoundCheck.h"

#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace desktop {

namespace {

// Runs `decode` with file descriptor 2 pointed at a scratch file; returns how many bytes were
// written to it. The player checks sounds on its main thread, before SDL_mixer decodes them,
// so nothing else is expected to write to stderr meanwhile.
template <class F>
long long captureStderr(F&& decode) {
    std::fflush(stderr);
    std::FILE* scratch = std::tmpfile();
    const int saved = scratch ? ::dup(2) : -1;
    if (saved < 0 || ::dup2(::fileno(scratch), 2) < 0) {
        if (saved >= 0) ::close(saved);
        if (scratch) std::fclose(scratch);
        decode();
        return 0;
    }
    decode();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    struct stat st {};
    const long long written = ::fstat(::fileno(scratch), &st) == 0 ? st.st_size : 0;
    std::fclose(scratch);
    return written;
}

struct Handle {
    mpg123_handle* h = nullptr;
    ~Handle() {
        if (h) {
            mpg123_close(h);
            mpg123_delete(h);
        }
    }
};

}  // namespace

std::string soundDamage(const std::vector<uint8_t>& data) {
    if (data.empty()) return "empty file";
    static const bool ready = mpg123_init() == MPG123_OK;
    if (!ready) return {};  // no decoder to check with: leave it to SDL_mixer
    std::string problem;
    long frames = 0;
    const long long notes = captureStderr([&] {
        Handle m;
        int err = MPG123_OK;
        m.h = mpg123_new(nullptr, &err);
        if (!m.h || mpg123_open_feed(m.h) != MPG123_OK) {
            problem = "the decoder could not start";
            return;
        }
        // The size lets the decoder compare the file with the length its header declares,
        // as SDL_mixer's reader does: a file cut short is damaged too.
        mpg123_set_filesize(m.h, static_cast<off_t>(data.size()));
        if (mpg123_feed(m.h, data.data(), data.size()) != MPG123_OK) {
            problem = "the decoder refused it";
            return;
        }
        for (;;) {
            off_t frame = 0;
            unsigned char* audio = nullptr;
            size_t bytes = 0;
            const int r = mpg123_decode_frame(m.h, &frame, &audio, &bytes);
            if (r == MPG123_OK) {
                ++frames;
            } else if (r == MPG123_NEW_FORMAT) {
                continue;
            } else if (r == MPG123_NEED_MORE || r == MPG123_DONE) {
                break;
            } else {
                problem = mpg123_strerror(m.h);
                break;
            }
        }
    });
    if (!problem.empty()) return problem;
    if (frames == 0) return "no MP3 audio in it";
    if (notes > 0) return "broken frames";
    return {};
}

}  // namespace desktop
