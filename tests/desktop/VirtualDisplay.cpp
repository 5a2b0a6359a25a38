/*
 * Starts an Xvfb process in the constructor and learns its display number through a pipe, then
 * stops it in the destructor. Each failure leaves display_ empty and puts the reason in error_, so
 * callers check that before using the display.
 */
#include "VirtualDisplay.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace desktop_test {

VirtualDisplay::VirtualDisplay(int width, int height) {
    if (!onPath("Xvfb")) {
        error_ = "Xvfb is not installed (Debian package xvfb): the desktop tests need it";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "cannot make a pipe for Xvfb";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string log =
        (std::filesystem::temp_directory_path() / ("abc-xvfb-" + std::to_string(getpid()) + ".log"))
            .string();
    if (!server_.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                        "-nolisten", "tcp", "-noreset"},
                       {}, log, fds[1])) {
        close(fds[0]);
        close(fds[1]);
        error_ = "Xvfb did not start";
        return;
    }
    // With the parent's write end closed, read returns 0 once Xvfb exits, instead of leaving the
    // pipe open for good.
    close(fds[1]);
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        // The 200 ms limit lets the loop recheck the deadline and the process while the pipe is
        // silent.
        if (poll(&p, 1, 200) > 0) {
            char buf[32];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, std::size_t(n));
            // A read may bring only part of the number; the newline marks its end.
            if (number.find('\n') != std::string::npos) break;
        }
        if (!server_.running()) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        error_ = "Xvfb did not report a display within 30 s (see " + log + ")";
        server_.stop(5);
        return;
    }
    // The log is kept on failure, since error_ names it.
    std::error_code ec;
    std::filesystem::remove(log, ec);
    display_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    server_.stop(5);
}

}  // namespace desktop_test
