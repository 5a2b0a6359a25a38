#pragma once
// Pictures decoded ahead of need on background threads: a platform names the pictures its
// first scene is expected to load (the ones its last start loaded) before it opens its window,
// and the decoding runs beside the window and GL setup. TextureCache::get still reads each
// file itself, as always, and takes the decoded pixels only when the bytes it read are the
// bytes that were decoded; anything else (a file not named, changed, missing, damaged) it
// decodes and reports itself as before. The threads report nothing and touch nothing of the
// director's.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace eng {

class PicturesAhead {
public:
    // Starts decoding the files of `folder` named by `files` (bare names; others are skipped)
    // on up to `threads` threads.
    PicturesAhead(std::string folder, const std::vector<std::string>& files, int threads);
    // Stops the threads after the picture each is decoding.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The pixels of `name` when it was named and decoded from exactly `data` (waiting for its
    // thread if it is still at work); false otherwise. Each picture is handed out once.
    bool take(const std::string& name, const std::vector<uint8_t>& data, int& width, int& height,
              std::vector<uint8_t>& rgba);

private:
    struct Picture {
        bool done = false, ok = false;
        std::vector<uint8_t> data;  // the file's bytes as decoded
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    void work();

    std::string folder_;
    std::vector<std::string> queue_;  // names not yet started, last first
    std::unordered_map<std::string, Picture> pictures_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
