#pragma once
// An Xvfb server of the test's own, on a display number Xvfb picks itself, so that tests
// running side by side never share a screen.
#include <string>

#include "Process.h"

namespace desktop_test {

class VirtualDisplay {
public:
    // Starts Xvfb with a 24-bit screen of the given size. On failure display() is empty and
    // error() says why (Xvfb not installed, did not start).
    explicit VirtualDisplay(int width = 1280, int height = 800);
    ~VirtualDisplay();

    const std::string& display() const { return display_; }  // ":N"
    const std::string& error() const { return error_; }

private:
    Process server_;
    std::string display_, error_;
};

}  // namespace desktop_test
