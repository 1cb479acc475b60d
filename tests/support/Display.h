#pragma once

class Fl_Window;

// Whether a window can be shown. On Linux a display must be named (DISPLAY or WAYLAND_DISPLAY):
// without one FLTK ends the whole process at the first window, so a test that needs a window
// skips instead, and the tests that need none still run.
bool displayNamed();

#define LOOPLINE_SKIP_WITHOUT_DISPLAY()                                                          \
    if (!displayNamed())                                                                         \
    GTEST_SKIP() << "needs a window, and no display is named (DISPLAY, WAYLAND_DISPLAY)"

// Who decides where a top-level window goes, once the toolkit has opened its display.
enum class Placement {
    Granted,        // the window, where it asks: X11 without a window manager, Windows, macOS
    WindowManager,  // X11 under a window manager, which places the window, or its frame, at will
    Compositor,     // Wayland, where no client can ask for a position
};
Placement windowPlacement();

// The position a shown window asks of the window manager (X11: its WM_NORMAL_HINTS), in the
// screen's pixels; false where it asks none or the system has no such request.
bool askedPosition(const Fl_Window* window, int* x, int* y);
