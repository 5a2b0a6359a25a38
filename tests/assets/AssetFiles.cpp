/*
 * Turns names from the asset pack into data the tests can measure. The functions that touch the
 * disk work under ABC_ASSET_DIR and read afresh on each call, with nothing cached in between.
 * Failures come back as values: a list or byte buffer is empty, a picture keeps its 0 by 0 size,
 * and a sound carries an error text, so callers check these before using the data. The stb_image
 * function bodies are compiled here, and a second file defining the same macro would clash at link
 * time.
 */
#include "tests/assets/AssetFiles.h"

#include <dirent.h>
#include <mpg123.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace abc_assets_test {

std::string assetPath(const std::string& name) {
    return std::string(ABC_ASSET_DIR) + "/" + name;
}

bool fileExists(const std::string& name) {
    struct stat st {};
    return stat(assetPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> manifestNames() {
    std::vector<std::string> names;
    std::ifstream in(assetPath("MANIFEST"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

std::vector<std::string> directoryNames() {
    std::vector<std::string> names;
    if (DIR* d = opendir(ABC_ASSET_DIR)) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<unsigned char> readFile(const std::string& name) {
    std::ifstream in(assetPath(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

// Unlike at(), this checks the bounds, so a search around a point near the edge never reads
// outside rgba.
int Picture::alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return at(x, y)[3];
}

Picture loadPicture(const std::string& name) {
    Picture p;
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, so a jpg gets alpha 255 and at() can step
    // four bytes per pixel.
    unsigned char* data = stbi_load(assetPath(name).c_str(), &w, &h, &n, 4);
    if (!data) return p;
    p.width = w;
    p.height = h;
    p.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return p;
}

Sound loadSound(const std::string& name) {
    Sound s;
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (!mh) {
        s.error = "mpg123_new failed";
        return s;
    }
    // Gapless decoding drops the encoder's delay and padding, so sample 0 is the first sample
    // the encoder was given: that is what the player hears first.
    mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(mh);
    // With the format table just cleared, only float output at these rates is allowed; the casts
    // in the read loop depend on it.
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    if (mpg123_open(mh, assetPath(name).c_str()) != MPG123_OK) {
        s.error = "cannot open";
        mpg123_delete(mh);
        return s;
    }
    int enc = 0;
    if (mpg123_getformat(mh, &s.rate, &s.channels, &enc) != MPG123_OK ||
        enc != MPG123_ENC_FLOAT_32) {
        s.error = "no usable format";
        mpg123_close(mh);
        mpg123_delete(mh);
        return s;
    }
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        size_t done = 0;
        int rc = mpg123_read(mh, buf.data(), buf.size(), &done);
        const float* f = reinterpret_cast<const float*>(buf.data());
        // A full buffer of 65536 bytes is 16384 mono frames or 8192 stereo ones. Samples are
        // stored before rc is examined, as a read can deliver data together with its closing code.
        size_t frames = done / sizeof(float) / static_cast<size_t>(s.channels);
        for (size_t i = 0; i < frames; ++i) s.samples.push_back(f[i * s.channels]);
        if (rc == MPG123_DONE) break;
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) {
            s.error = mpg123_plain_strerror(rc);
            break;
        }
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    return s;
}

bool hasSuffix(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace abc_assets_test
