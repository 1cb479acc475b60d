#pragma once

// Whether a window can be shown. On Linux a display must be named (DISPLAY or WAYLAND_DISPLAY):
// without one FLTK ends the whole process at the first window, so a test that needs a window
// skips instead, and the tests that need none still run.
bool displayNamed();

#define LOOPLINE_SKIP_WITHOUT_DISPLAY()                                                          \
    if (!displayNamed())                                                                         \
    GTEST_SKIP() << "needs a window, and no display is named (DISPLAY, WAYLAND_DISPLAY)"
