/*
 * Starts a private Xvfb in a child process and points the environment at it for the object's life.
 * The constructor makes a temporary folder, writes a fresh authority file in it, forks Xvfb with
 * -displayfd on a pipe, and waits up to 30 seconds for the display number. Any failure stops it
 * there with error_ set and the environment untouched. Once the number arrives, DISPLAY,
 * XAUTHORITY and WAYLAND_DISPLAY are replaced and their earlier values kept in saved_. The
 * destructor restores them, stops the server and removes the folder.
 */
#include "OwnXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// An X authority file of one entry that holds for any display of this machine (family "wild",
// no display number): the server's number is only known once it runs.
bool writeAuthority(const std::string& path) {
    // The cookie is 16 bytes from /dev/urandom; a short read fails the whole start.
    unsigned char cookie[16];
    std::ifstream random("/dev/urandom", std::ios::binary);
    if (!random.read(reinterpret_cast<char*>(cookie), sizeof cookie))
        return false;
    std::string entry;
    // Each field is a 16-bit big-endian length and then the bytes: the 18-byte name
    // "MIT-MAGIC-COOKIE-1" becomes 0, 18, then the name.
    const auto field = [&entry](const std::string& bytes) {
        entry += static_cast<char>(bytes.size() >> 8);
        entry += static_cast<char>(bytes.size() & 0xff);
        entry += bytes;
    };
    entry += "\xff\xff";  // FamilyWild
    field("");            // address
    field("");            // display number
    field("MIT-MAGIC-COOKIE-1");
    field(std::string(reinterpret_cast<char*>(cookie), sizeof cookie));
    // O_EXCL with mode 0600 creates the file fresh and readable only by this user; a file already
    // at the path fails the call.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    const bool written = write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
    return close(fd) == 0 && written;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

OwnXServer::OwnXServer(int width, int height) {
    start(width, height);
}

void OwnXServer::start(int width, int height) {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp rewrites the XXXXXX in place, so pattern holds the folder's real name afterwards.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/loopline-xvfb-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot make a folder for the X server's files";
        return;
    }
    folder_ = pattern;
    const std::string authority = folder_ + "/authority", log = folder_ + "/xvfb.log";
    if (!writeAuthority(authority)) {
        error_ = "cannot write the X server's authority file";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "cannot make a pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Xvfb is told the write end's number; the descriptor survives fork and exec, as pipe does not
    // mark it close-on-exec.
    const std::string displayFd = std::to_string(fds[1]);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Ends with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl ran would never send the death signal; comparing with
        // the pid taken before fork catches that.
        if (getppid() != parent)
            _exit(1);
        close(fds[0]);
        // Xvfb's output goes to the log, which becomes the error text if no display number
        // arrives.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", "-auth", authority.c_str(), static_cast<char*>(nullptr));
        std::perror("Xvfb");
        // Reached only when execlp fails, as when Xvfb is not on PATH.
        _exit(127);
    }
    // With the parent's write end closed, Xvfb's exit makes read return 0 and ends the wait at
    // once rather than at the deadline.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = "cannot start a process";
        return;
    }
    // Xvfb writes its display number once it accepts clients; a loaded machine may take a while.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The number may come in several pieces, each appended until a newline; poll's 100 ms timeout
    // lets the deadline be checked while nothing arrives.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char chunk[16];
        const ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0)
            break;  // it ended
        number.append(chunk, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        error_ = "Xvfb did not start: " + fileText(log);
        return;
    }
    // The presence flag and the old value are both kept, so the destructor can tell an unset
    // variable from an empty one.
    const auto replace = [this](const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.push_back({name, {old != nullptr, old ? old : ""}});
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    };
    // Only the text before the newline is used: "1\n" gives ":1".
    replace("DISPLAY", (":" + number.substr(0, number.find('\n'))).c_str());
    replace("XAUTHORITY", authority.c_str());
    // FLTK 1.4 would take a Wayland session's compositor before any X server.
    replace("WAYLAND_DISPLAY", nullptr);
}

OwnXServer::~OwnXServer() {
    for (const auto& [name, old] : saved_) {
        if (old.first)
            setenv(name.c_str(), old.second.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Up to 100 checks 50 ms apart, about five seconds, for Xvfb to end on SIGTERM; waitpid
        // also reaps it.
        for (int k = 0; k < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++k)
            usleep(50 * 1000);
        // Once reaped, waitpid returns -1 rather than 0, so SIGKILL goes only to a server still
        // running.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    // folder_ is set only after mkdtemp succeeds; removing a file that was never written just
    // fails.
    if (!folder_.empty()) {
        std::remove((folder_ + "/authority").c_str());
        std::remove((folder_ + "/xvfb.log").c_str());
        rmdir(folder_.c_str());
    }
}
