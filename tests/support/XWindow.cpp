/*
 * Finds and inspects windows on the current X display. findWindow asks xdotool for a visible
 * window with an exactly matching title, requestClose sends the close request a window manager
 * would, windowGeometry reads size and screen position through Xlib, and windowProperty and
 * windowIcons read properties through xprop. Each Xlib function opens and closes its own display
 * connection, so no state is kept between calls.
 */
#include "XWindow.h"

#include "AppProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

unsigned long findWindow(const std::string& title) {
    const std::string command =
        "xdotool search --onlyvisible --name " + shellQuote("^" + title + "$") + " 2>/dev/null";
    unsigned long id = 0;
    // Of several matches only the first id is read; no output or a non-number gives 0.
    if (std::sscanf(commandOutput(command).c_str(), "%lu", &id) != 1)
        id = 0;
    return id;
}

bool requestClose(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW in its first word is the standard
    // close request.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0;
}

WindowGeometry windowGeometry(unsigned long window) {
    WindowGeometry g;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return g;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes)) {
        Window child;
        // Translating (0, 0) to the root gives the window's top-left on the screen; on failure
        // every field keeps its default.
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &g.x, &g.y, &child);
        g.width = attributes.width;
        g.height = attributes.height;
    }
    XCloseDisplay(display);
    return g;
}

std::string windowProperty(unsigned long window, const std::string& name,
                           const std::string& format) {
    std::string command = "xprop -notype -id " + std::to_string(window);
    // The format, as "32c", tells xprop to print each 32-bit item of the property as a number.
    if (!format.empty())
        command += " -f " + shellQuote(name) + " " + shellQuote(format);
    command += " " + shellQuote(name) + " 2>/dev/null";
    std::string out = commandOutput(command);
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::vector<IconImage> windowIcons(unsigned long window) {
    // width, height, then width x height pixels, image after image.
    const std::string text = windowProperty(window, "_NET_WM_ICON", "32c");
    // xprop prints the name, " = ", then comma-separated numbers; stoul skips the space after each
    // comma.
    const auto equals = text.find('=');
    std::vector<unsigned long> values;
    if (equals != std::string::npos) {
        std::istringstream in(text.substr(equals + 1));
        for (std::string item; std::getline(in, item, ',');)
            values.push_back(std::stoul(item));
    }
    std::vector<IconImage> images;
    for (std::size_t k = 0; k + 2 <= values.size();) {
        const unsigned long w = values[k], h = values[k + 1];
        // Only square images are read, and the first one that is not square or runs past the end
        // stops the parse: values 2, 2 and four pixels give one image of size 2, with k moving to
        // 6.
        if (w != h || k + 2 + w * h > values.size())
            break;
        IconImage image;
        image.size = w;
        image.argb.assign(values.begin() + k + 2, values.begin() + k + 2 + w * h);
        images.push_back(std::move(image));
        k += 2 + w * h;
    }
    return images;
}
