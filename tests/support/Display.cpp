#include "Display.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

// The X11 calls, where FLTK draws through X11 (FLTK 1.4 may speak Wayland or X11, choosing at
// start-up; 1.3 on Linux speaks X11 only).
#if FL_API_VERSION >= 10400
#include <FL/platform.H>
#if defined(FLTK_USE_X11)
#define LOOPLINE_X11 1
#endif
#elif !defined(_WIN32) && !defined(__APPLE__)
#include <FL/x.H>
#define LOOPLINE_X11 1
#endif

#include <cstdlib>

namespace {

#if defined(LOOPLINE_X11)
// Null where the toolkit speaks Wayland.
Display* x11Display() {
#if FL_API_VERSION >= 10400
    return fl_x11_display();
#else
    return fl_display;
#endif
}

Window x11Window(const Fl_Window* window) {
#if FL_API_VERSION >= 10400
    return fl_x11_xid(window);
#else
    return fl_xid(window);
#endif
}
#endif

}  // namespace

bool displayNamed() {
#if defined(_WIN32) || defined(__APPLE__)
    return true;  // the desktop is always there
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#endif
}

Placement windowPlacement() {
#if defined(FLTK_USE_WAYLAND)
    if (fl_wl_display())
        return Placement::Compositor;
#endif
#if defined(LOOPLINE_X11)
    // A window manager is the client that redirects the root window's substructure: the server
    // then hands it every request to map or move a top-level window.
    Display* display = x11Display();
    XWindowAttributes root;
    if (display && XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
        (root.all_event_masks & SubstructureRedirectMask))
        return Placement::WindowManager;
#endif
    return Placement::Granted;
}

bool askedPosition(const Fl_Window* window, int* x, int* y) {
#if defined(LOOPLINE_X11)
    Display* display = x11Display();
    const Window xid = display ? x11Window(window) : 0;
    XSizeHints hints;
    long supplied = 0;
    if (!xid || !XGetWMNormalHints(display, xid, &hints, &supplied) ||
        !(hints.flags & (USPosition | PPosition)))
        return false;
    *x = hints.x;
    *y = hints.y;
    return true;
#else
    (void)window, (void)x, (void)y;
    return false;
#endif
}
