/*
 * Takes, reads, compares and saves pictures as raw 8-bit RGB through ImageMagick. take grabs the
 * root window with import and read converts any image file; both write a per-process PPM under
 * /tmp that readPpm parses and then deletes. at indexes the row-major pixels, three bytes each.
 * save writes a PPM and crops it to the window's layout rectangle as a PNG. readText crops and
 * enlarges a region and runs tesseract on it. near and differingInView compare colours channel by
 * channel within a tolerance.
 */
#include "Screenshot.h"

#include "AppProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef LOOPLINE_SHOTS_DIR
#define LOOPLINE_SHOTS_DIR "screenshots"
#endif

namespace {

// Reads an 8-bit binary PPM file, then removes it.
Screenshot readPpm(const std::string& path) {
    Screenshot shot;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> shot.width >> shot.height >> maxValue;
    // Skips the single whitespace byte after the maximum value, so the pixel bytes start at the
    // next read.
    in.get();
    // Anything but P6 with a maximum of 255, a missing file included, gives a 0 x 0 shot with no
    // pixels.
    if (magic == "P6" && maxValue == 255) {
        // Computed in size_t: 1024 x 768 gives 2,359,296 bytes.
        shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
        in.read(reinterpret_cast<char*>(shot.pixels.data()),
                static_cast<std::streamsize>(shot.pixels.size()));
    } else {
        shot.width = shot.height = 0;
    }
    std::remove(path.c_str());
    return shot;
}

// The process id keeps test processes running side by side from overwriting each other's files.
std::string ppmPath() { return "/tmp/loopline-shot-" + std::to_string(getpid()) + ".ppm"; }

}  // namespace

Screenshot Screenshot::take() {
    const std::string command = "import -window root -depth 8 ppm:" + ppmPath() + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // Said at once, rather than left to a poll that waits for a picture until its deadline.
    if (status != 0 && WIFEXITED(status) && WEXITSTATUS(status) == 127)
        ADD_FAILURE() << "ImageMagick's import is not installed: no screenshot can be taken";
    // Any other failure gives an empty shot without a test failure.
    return status == 0 ? readPpm(ppmPath()) : Screenshot();
}

Screenshot Screenshot::read(const std::string& file) {
    const std::string command =
        "convert " + shellQuote(file) + " -depth 8 ppm:" + ppmPath() + " 2>/dev/null";
    return std::system(command.c_str()) == 0 ? readPpm(ppmPath()) : Screenshot();
}

Rgb Screenshot::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {-1, -1, -1};
    // Row-major, three bytes a pixel: width 100 and (2, 1) give (100 + 2) * 3 = 306.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

void Screenshot::save(const std::string& name, double scale) const {
    const std::string dir = LOOPLINE_SHOTS_DIR;
    const std::string ppm = dir + "/" + name + ".ppm";
    std::system(("mkdir -p '" + dir + "'").c_str());
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        out.write(reinterpret_cast<const char*>(pixels.data()),
                  static_cast<std::streamsize>(pixels.size()));
    }
    using namespace layout;
    // Layout units times scale, truncated: 670 units at scale 1.5 give 1005 pixels.
    const auto px = [scale](int units) { return std::to_string(static_cast<int>(units * scale)); };
    const std::string window =
        px(windowWidth) + "x" + px(windowHeight) + "+" + px(windowX) + "+" + px(windowY);
    // The PPM is deleted only if convert succeeds, so a failed crop leaves the whole picture in
    // the folder.
    std::system(("convert '" + ppm + "' -crop " + window + " +repage '" + dir + "/" + name +
                 ".png' 2>/dev/null && rm -f '" + ppm + "'").c_str());
}

std::string readText(const Screenshot& shot, int x, int y, int w, int h, int scale, int psm) {
    const std::string base = "/tmp/loopline-ocr-" + std::to_string(getpid());
    {
        std::ofstream out(base + ".ppm", std::ios::binary);
        out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
        out.write(reinterpret_cast<const char*>(shot.pixels.data()),
                  static_cast<std::streamsize>(shot.pixels.size()));
    }
    const std::string crop = std::to_string(w) + "x" + std::to_string(h) + "+" +
                             std::to_string(x) + "+" + std::to_string(y);
    // scale is a whole factor, so 3 gives -resize 300%; psm is passed to tesseract as its page
    // segmentation mode.
    const std::string command = "convert " + base + ".ppm -crop " + crop + " +repage -resize " +
                                std::to_string(scale * 100) + "% " + base + ".png && tesseract " +
                                base + ".png stdout --psm " + std::to_string(psm) +
                                " 2>/dev/null";
    const std::string text = commandOutput(command);
    // Both temporary files are removed whether or not the command succeeded.
    std::remove((base + ".ppm").c_str());
    std::remove((base + ".png").c_str());
    return text;
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Rgb c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

int differingInView(const Screenshot& a, const Screenshot& b, int tolerance, double scale) {
    // A pixel counts when its colour in b at the same place differs from a's in any channel by
    // more than the tolerance.
    return countInView(
        a, [&](Rgb c, int x, int y) { return !near(c, b.at(x, y), tolerance); }, scale);
}
