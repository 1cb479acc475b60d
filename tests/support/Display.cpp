#include "Display.h"

#include <cstdlib>

bool displayNamed() {
#if defined(_WIN32) || defined(__APPLE__)
    return true;  // the desktop is always there
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#endif
}
