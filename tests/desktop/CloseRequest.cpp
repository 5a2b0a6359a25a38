/*
 * Builds the WM_PROTOCOLS message by hand and sends it straight to the window, over a connection
 * opened and closed within the call.
 */
#include "CloseRequest.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace desktop_test {

bool requestClose(const std::string& display, const std::string& window) {
    const unsigned long id = std::strtoul(window.c_str(), nullptr, 10);
    // strtoul gives 0 for empty or non-numeric text, and 0 is no window's id.
    if (id == 0) return false;
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = id;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(d, id, False, NoEventMask, &e) != 0;
    XFlush(d);
    XCloseDisplay(d);
    return sent;
}

}  // namespace desktop_test
