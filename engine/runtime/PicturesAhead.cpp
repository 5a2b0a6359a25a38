/*
 * Reads and decodes a list of picture files on worker threads, so that a later request can collect
 * finished pixels. The constructor fills a queue and a map with one entry per name, and each
 * worker pops a name, decodes without the lock, stores the result and signals. take() then removes
 * the entry, waiting if a worker is busy with it. One mutex guards queue, map and stop flag.
 */
#include "engine/runtime/PicturesAhead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/runtime/PictureDecoder.h"
#include "engine/services/Services.h"

namespace eng {

namespace {

// Only bare file names, as the asset folder takes them.
bool bareName(const std::string& name) {
    // The explicit length 3 puts the NUL byte in the searched set; without it the string would end
    // before it.
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The whole regular file, without blocking on anything else in its place; false on any problem
// (get() reads it again and reports what is wrong).
bool readQuietly(const std::string& path, std::vector<uint8_t>& out) {
    // O_NONBLOCK keeps open() from hanging on a FIFO that has no writer; fstat() then rejects
    // whatever is not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<unsigned long long>(st.st_size) <= kMaxPictureBytes;
    if (ok) {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        // A file that shrank after fstat() ends the loop early and counts as failed.
        ok = done == out.size();
    }
    ::close(fd);
    return ok;
}

}  // namespace

PicturesAhead::PicturesAhead(std::string folder, const std::vector<std::string>& files, int threads)
    : folder_(std::move(folder)) {
    for (const std::string& f : files)
        if (bareName(f) && pictures_.emplace(f, Picture{}).second) queue_.push_back(f);
    // Workers pop from the back, so reversing makes the first name given the first decoded.
    std::reverse(queue_.begin(), queue_.end());
    const int n = std::min<int>(std::max(1, threads), int(queue_.size()));
    for (int i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
}

PicturesAhead::~PicturesAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    for (std::thread& t : threads_) t.join();
}

void PicturesAhead::work() {
    for (;;) {
        std::string name;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_ || queue_.empty()) return;
            name = std::move(queue_.back());
            queue_.pop_back();
        }
        Picture p;
        p.ok = readQuietly(folder_ + "/" + name, p.data) &&
               decodePicture(p.data, p.width, p.height, p.rgba);
        p.done = true;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The entry still exists here, because take() erases only names that are queued or
            // done.
            pictures_[name] = std::move(p);
        }
        changed_.notify_all();
    }
}

bool PicturesAhead::take(const std::string& name, const std::vector<uint8_t>& data, int& width,
                         int& height, std::vector<uint8_t>& rgba) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return false;
    // Not started yet: the caller decodes it now rather than wait behind the others.
    if (!it->second.done && std::find(queue_.begin(), queue_.end(), name) != queue_.end()) {
        // Leaving the queue under the same lock ensures that no worker picks the name up
        // afterwards.
        std::erase(queue_, name);
        pictures_.erase(it);
        return false;
    }
    changed_.wait(lock, [&] {
        it = pictures_.find(name);
        return it->second.done;
    });
    Picture p = std::move(it->second);
    pictures_.erase(it);
    lock.unlock();
    if (!p.ok || p.data != data) return false;
    width = p.width;
    height = p.height;
    rgba = std::move(p.rgba);
    return true;
}

}  // namespace eng
