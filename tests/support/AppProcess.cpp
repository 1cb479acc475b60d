/*
 * Runs the program under test as a child process whose standard output feeds a non-blocking pipe,
 * and lets a test poll it while it runs. Every read of that pipe goes through drain, which appends
 * to output_, so output(), waitForOutput and waitForExit all see one growing record. running()
 * reaps the child without blocking and stores its status once, and the wait methods and the
 * destructor rely on that. waitForWindow combines xdotool's window search with a screenshot of the
 * view's corner.
 */
#include "AppProcess.h"

#include "Screenshot.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifndef LOOPLINE_BINARY
// Used when neither the constructor's program nor $LOOPLINE_BINARY is given; execvp then looks the
// name up on PATH.
#define LOOPLINE_BINARY "loopline"
#endif

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::string shellQuote(const std::string& text) {
    // Single-quoting turns off every shell expansion; an embedded quote closes the quotes, adds an
    // escaped quote and reopens them, so it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    // fread returns 0 at the end of the command's output or on error, which ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

int xdotool(const std::string& args) {
    // Both output streams are discarded, so only the status from std::system is left; callers
    // compare it with 0.
    const std::string command = "xdotool " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

AppProcess::AppProcess(const std::vector<std::string>& args, const std::string& program,
                       const std::vector<std::string>& env) {
    // The program argument comes first, then $LOOPLINE_BINARY, then the compiled default.
    const char* binary = std::getenv("LOOPLINE_BINARY");
    if (!binary)
        binary = LOOPLINE_BINARY;
    if (!program.empty())
        binary = program.c_str();
    int fds[2];
    // If the pipe fails, pid_ and outFd_ stay -1: running() then returns false and drain's reads
    // fail straight away.
    if (pipe(fds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        // Once stdout is duplicated, both pipe ends are closed so the child's stdout holds the
        // only write end it keeps.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        // putenv keeps pointers into the env strings; the child calls execvp right after, while
        // they still exist.
        for (const auto& setting : env)
            putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(binary, argv.data());
        // _exit skips the atexit handlers and stdio flushing copied from the test process; 127 is
        // the shell's status for a command that could not be run.
        _exit(127);
    }
    // The parent closes its write end so that a read reports end of file once the child is gone.
    close(fds[1]);
    outFd_ = fds[0];
    // Non-blocking, so drain stops when the pipe is empty instead of waiting for more output.
    fcntl(outFd_, F_SETFL, O_NONBLOCK);
}

AppProcess::~AppProcess() {
    if (running()) {
        kill(pid_, SIGKILL);
        // Waiting after the kill reaps the child, so it does not stay behind as a zombie.
        waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0)
        close(outFd_);
}

void AppProcess::drain() {
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(outFd_, chunk, sizeof chunk);
        // 0 is end of file and -1 covers an empty pipe (EAGAIN); either ends this round of
        // reading.
        if (n <= 0)
            break;
        output_.append(chunk, static_cast<std::size_t>(n));
    }
}

const std::string& AppProcess::output() {
    drain();
    return output_;
}

bool AppProcess::running() {
    // Once the child has been reaped, waitpid is not called again and status_ keeps its value.
    if (pid_ <= 0 || exited_)
        return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        exited_ = true;
        // A child ended by a signal gets -1, the same as the initial value.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

testing::AssertionResult AppProcess::waitForWindow(double seconds, double scale) {
    const auto start = std::chrono::steady_clock::now();
    const std::string search =
        "search --onlyvisible --name " + shellQuote(std::string("^") + mainWindowTitle + "$");
    bool found = false;
    Rgb corner{-1, -1, -1};
    while (secondsSince(start) < seconds) {
        if (!running())
            return testing::AssertionFailure()
                   << "the program ended (status " << status_ << ") before its window showed";
        found = xdotool(search) == 0;
        if (found) {
            // The view's first frame shows the background colour in its top-left corner.
            const Screenshot shot = Screenshot::take();
            if (!shot.empty()) {
                // The window point (225, 15) is offset by the window's screen position and then
                // multiplied by scale, because the screenshot is in device pixels.
                corner = shot.at(static_cast<int>(screenX(225) * scale),
                                 static_cast<int>(screenY(15) * scale));
                if (near(corner, {0, 0, 77}, 6))
                    return testing::AssertionSuccess();
            }
        }
        pause(0.1);
    }
    return testing::AssertionFailure()
           << "after " << seconds << " s: window " << (found ? "mapped" : "not found")
           << ", the view's corner " << (found ? describe(corner) : std::string("unseen"));
}

testing::AssertionResult AppProcess::waitForOutput(const std::string& text, std::size_t from,
                                                   double seconds) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        drain();
        // The search starts at from, so text printed before that offset does not count.
        if (output_.size() > from && output_.find(text, from) != std::string::npos)
            return testing::AssertionSuccess();
        if (secondsSince(start) >= seconds)
            break;
        pause(0.05);
    }
    // Only the last 300 bytes are quoted, which keeps the failure message short when the program
    // prints a lot.
    const std::string tail = output_.substr(output_.size() > 300 ? output_.size() - 300 : 0);
    return testing::AssertionFailure() << "no \"" << text << "\" after byte " << from << " within "
                                       << seconds << " s; the output ends: \"" << tail << "\"";
}

int AppProcess::waitForExit(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (secondsSince(start) < seconds) {
        if (!running()) {
            drain();
            return status_;
        }
        pause(0.05);
    }
    // A timeout gives -1, the same value running() stores for a child killed by a signal.
    return -1;
}
