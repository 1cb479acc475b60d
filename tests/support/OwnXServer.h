#pragma once

#include <string>
#include <utility>
#include <vector>

// A virtual X server (Xvfb) of the test process's own, for as long as the object lives. The
// end-to-end tests take screenshots of the whole screen and move the pointer: on the display of
// the terminal that started them they would show windows on the user's screen, move the user's
// pointer, and see each other's windows. The server picks a free display itself (-displayfd),
// admits only holders of a fresh cookie, listens on no network port, and ends with the process,
// even one that crashes. While it runs, DISPLAY and XAUTHORITY name it and WAYLAND_DISPLAY is
// unset, so every child the tests start (the program, xdotool, ImageMagick) uses it.
class OwnXServer {
public:
    OwnXServer(int width, int height);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Empty when the server runs; else why it does not.
    const std::string& error() const { return error_; }

private:
    void start(int width, int height);
    std::string folder_;
    int pid_ = -1;
    std::string error_;
    // The environment variables replaced, with what they held (or nothing).
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};
