# shellcheck shell=bash
# Sourced by every script: the facts they share, each written here once, and the steps built on
# them. Sourcing it moves to the repository's top folder.
cd "$(dirname "${BASH_SOURCE[0]}")/../.." || return 1

# A script that stops at a failing command (set -e) says which, rather than ending silently.
if [[ $- == *e* ]]; then
    trap 'echo "${0##*/}: stopped at line $LINENO, status $?: $BASH_COMMAND" >&2' ERR
fi

# as_root COMMAND...: COMMAND as root, through sudo where the caller is not root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt_get ARGS...: apt-get as root, never asking, and waiting (at most 10 min) for dpkg's lock
# rather than failing at once where another apt run holds it. Through env, since sudo would drop
# the variable from the environment.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# Fetches the package lists unless some were fetched within the hour: a script installing twice,
# or choosing and then installing, fetches them once.
refresh_package_lists() {
    [ -n "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null)" ] ||
        apt_get update -qq
}

# FLTK 1.4 where the system's package archive has it (Debian 13, and relatives that carry it): it
# scales to high-resolution screens and speaks Wayland. Else FLTK 1.3 (Debian 12). Chosen by what
# the archive offers, not by a release number, so a derivative gets what it has; without any
# package lists (a pristine root) they are fetched first. On Wayland, FLTK 1.4 draws the window's
# title bar with a libdecor plug-in (Debian only recommends one). fluid: Debian 12's FLTK package
# file refuses to load without /usr/bin/fluid, though nothing runs it.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' 2>/dev/null | head -n 1)" ]; then
    refresh_package_lists
fi
if [ -n "$(apt-cache show libfltk1.4-dev 2>/dev/null | head -n 1)" ]; then
    fltk_packages="libfltk1.4-dev" fltk_run_packages="libdecor-0-plugin-1-cairo"
    fltk_test_packages="weston"
else
    fltk_packages="libfltk1.3-dev fluid" fltk_run_packages="" fltk_test_packages=""
fi

# CMake, Make, OpenGL and GLU: what any build needs besides a compiler and FLTK.
build_tools="cmake make libgl-dev libglu1-mesa-dev"

# The Debian packages of each role. A script asks for the roles it plays (ensure_roles), so one
# that builds the program cannot lack what the build needs.
#   build    the program: GCC, the tools above and FLTK (above). dpkg-dev: Debian's hardening
#            flags (dpkg-buildflags).
#   toolchain  the same without FLTK, for a build that fetches it
#   x11-dev  what FLTK's own source needs to build for X11, where FLTK is fetched
#   clang    Clang with libc++ (macOS's compiler and library)
#   run      what the program needs to show itself: Mesa's OpenGL, xdpyinfo to find the display
#   xvfb     a virtual X server, for the suites that need a window
#   display  the same and xdotool, which drives the program in it
#   screen   what the end-to-end tests read the screen with: ImageMagick for screenshots,
#            Tesseract for reading the panel
#   test     the suites: GoogleTest, Google Benchmark, the screen's tools, and with FLTK 1.4 the
#            Wayland compositor Weston
#   lint     shellcheck, which the suite runs over every shell file
#   desktop  a window manager (openbox) and, with FLTK 1.4, Weston: the suites in desktop sessions
#   icons    what renders the SVG icon into the committed images (scripts/dev/icons.sh); the
#            suite checks them where these are installed
#   package  the Debian package (dpkg-shlibdeps needs file)
#   package-checks  what checks it: lintian, the desktop entry's and the metainfo's validators
#   install-checks  what checks the installed program: hardening-check, objdump, appstreamcli
#   windows  the cross compiler, the zip's and the installer's tools
#   wine     Wine, and what the tests of the Windows files read them with
#   plots    the figures of the guide and of the benchmarks
virtual_x="xvfb xauth"
screen_tools="imagemagick tesseract-ocr tesseract-ocr-eng"
declare -A role_packages=(
    [build]="g++ $build_tools $fltk_packages dpkg-dev"
    [toolchain]="g++ $build_tools"
    [x11-dev]="libx11-dev libxext-dev libxft-dev libxinerama-dev libxcursor-dev libxfixes-dev libxrender-dev"
    [clang]="clang libc++-dev libc++abi-dev $build_tools"
    [run]="x11-utils libgl1-mesa-dri $fltk_run_packages"
    [xvfb]="$virtual_x"
    [display]="$virtual_x xdotool"
    [screen]="$screen_tools"
    [test]="libgtest-dev libbenchmark-dev $screen_tools $fltk_test_packages"
    [lint]="shellcheck"
    [desktop]="openbox $fltk_test_packages"
    [icons]="librsvg2-bin imagemagick icnsutils"
    [package]="file"
    [package-checks]="lintian desktop-file-utils appstream"
    [install-checks]="devscripts binutils appstream"
    [windows]="g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 zip wixl msitools faketime uuid-runtime"
    [wine]="wine wine64 msitools binutils binutils-mingw-w64-x86-64"
    [plots]="gnuplot-nox jq"
)

# ensure_packages PKG...: installs the Debian packages that are not installed yet, and nothing
# when all are. Needs root (or sudo) only when something is missing.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    refresh_package_lists
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# ensure_roles ROLE...: the packages of those roles.
ensure_roles() {
    local role all=()
    for role in "$@"; do
        [ -n "${role_packages[$role]+set}" ] || { echo "ensure_roles: no role '$role'" >&2; return 1; }
        read -r -a pkgs <<<"${role_packages[$role]}"
        all+=("${pkgs[@]}")
    done
    ensure_packages "${all[@]}"
}

# The version, from project() in CMakeLists.txt, where it is kept.
project_version() {
    local v
    v=$(sed -n 's/^project(Loopline VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    [ -n "$v" ] || { echo "no version in CMakeLists.txt" >&2; return 1; }
    echo "$v"
}

# The one-line summary, project()'s DESCRIPTION in CMakeLists.txt.
project_summary() {
    local s
    s=$(sed -n 's/^ *DESCRIPTION "\([^"]*\)")$/\1/p' CMakeLists.txt)
    [ -n "$s" ] || { echo "no DESCRIPTION in CMakeLists.txt" >&2; return 1; }
    echo "$s"
}

# next_version VERSION: the same with its last number one up, the version the test of upgrades
# installs over VERSION.
next_version() {
    awk -F. -v OFS=. '{ $NF = $NF + 1; print }' <<<"$1"
}

# The names of what a release holds, for VERSION: the Windows zip's and installer's name without
# its extension (also the zip's top folder), and the Debian package of Debian DEBIAN (12, 13).
windows_name() { echo "loopline-$1-win64"; }
debian_package() { echo "loopline_$1+deb$2_amd64.deb"; }

# The time every artifact carries (the linker's PE header, the package's file times, the zip's
# entries): SOURCE_DATE_EPOCH where the caller set it, else the last commit's time, so that two
# builds of one commit are the same. Left unset where no history can be read (a clean room has no
# git: its caller passes the time in).
default_source_date_epoch() {
    [ -z "${SOURCE_DATE_EPOCH:-}" ] || { export SOURCE_DATE_EPOCH; return 0; }
    local t
    t=$(git log -1 --format=%ct HEAD 2>/dev/null) && [ -n "$t" ] && export SOURCE_DATE_EPOCH=$t
    return 0
}

# with_xvfb [--screen WxH] COMMAND...: COMMAND on a virtual X server of its own, by default at
# the size every script assumes; 2200x1400 holds the window at twice its size. -noreset keeps the
# server up between clients, so a program starting just as the last one leaves is not refused.
with_xvfb() {
    local screen=1280x1024
    if [ "${1:-}" = --screen ]; then
        screen=$2
        shift 2
    fi
    xvfb-run -a -s "-screen 0 ${screen}x24 -noreset" "$@"
}

# logged LOG COMMAND...: COMMAND with its output kept in LOG (where CI finds it after a failure),
# shown only when it fails.
logged() {
    local log=$1
    shift
    mkdir -p "$(dirname "$log")"
    "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "failed: $* (log: $log)" >&2; return 1; }
}

# configure DIR [CMAKE ARGS]: cmake -S . -B DIR, its output in DIR/configure.log.
configure() {
    local dir=$1
    shift
    logged "$dir/configure.log" cmake -S . -B "$dir" "$@"
}

# configure_hardened DIR [CMAKE ARGS]: a Release configuration in DIR with the compiler and linker
# flags Debian gives its own packages, every hardening feature on (dpkg-buildflags under
# hardening=+all, read in the top folder, which its file prefix map names). The build type's
# optimisation level comes after them and stays in force.
buildflags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
configure_hardened() {
    local dir=$1 cpp cxx ld
    shift
    if ! { cpp=$(buildflags CPPFLAGS) && cxx=$(buildflags CXXFLAGS) && ld=$(buildflags LDFLAGS); }; then
        echo "dpkg-buildflags failed" >&2; return 1
    fi
    configure "$dir" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=$cpp $cxx" \
        "-DCMAKE_EXE_LINKER_FLAGS=$ld" -DLOOPLINE_FETCH_FLTK=OFF "$@"
}

# cmake_release NAME FILE: the version FILE sets NAME to, in a line `set(NAME 1.2.3)`.
cmake_release() {
    local v
    v=$(sed -n "s/^set($1 \([0-9.]*\))\$/\1/p" "$2")
    [ -n "$v" ] || { echo "no $1 in $2" >&2; return 1; }
    echo "$v"
}

# FLTK's and GoogleTest's releases that a build fetches where it fetches them.
fltk_release() { cmake_release LOOPLINE_FLTK_RELEASE cmake/Fltk.cmake; }
gtest_release() { cmake_release LOOPLINE_GTEST_RELEASE cmake/GoogleTest.cmake; }

# The CMake arguments, one a line, that make a build that fetches FLTK take this machine's copy of
# its source, since nothing here can download it: $LOOPLINE_FLTK_SOURCE, by default the copy in
# ../shared/third_party/. That copy is a `git archive` of FLTK's release tag, not FLTK's own
# release file (cmake/Fltk.cmake pins that file's checksum), hence a checksum of its own.
local_fltk_args() {
    local release source
    release=$(fltk_release) || return 1
    source=${LOOPLINE_FLTK_SOURCE:-$PWD/../shared/third_party/fltk-$release-source.tar.gz}
    [ -f "$source" ] || { echo "FLTK's source is not at $source" >&2; return 1; }
    printf '%s\n' "-DLOOPLINE_FLTK_URL=$source" \
        -DLOOPLINE_FLTK_SHA256=5613ac7880f2c53af25f800abf5b69141a3ab889431933a03733d223b74cad74
}

# The CMake arguments, one a line, that make a build that fetches GoogleTest take this machine's
# copy of its release file: $LOOPLINE_GTEST_SOURCE, by default the copy in ../shared/third_party/.
# That copy is GoogleTest's own release file, byte for byte, so the checksum pinned in
# cmake/GoogleTest.cmake checks it: only the URL changes.
local_gtest_args() {
    local release source
    release=$(gtest_release) || return 1
    source=${LOOPLINE_GTEST_SOURCE:-$PWD/../shared/third_party/googletest-$release.tar.gz}
    [ -f "$source" ] || { echo "GoogleTest's release file is not at $source" >&2; return 1; }
    printf '%s\n' "-DLOOPLINE_GTEST_URL=$source"
}

# The program's AppStream id, which names its metainfo file.
appstream_id() {
    local metainfo_files=(packaging/*.metainfo.xml)
    if [ ${#metainfo_files[@]} -ne 1 ] || [ ! -f "${metainfo_files[0]}" ]; then
        echo "not one metainfo file in packaging/" >&2; return 1
    fi
    basename "${metainfo_files[0]}" .metainfo.xml
}

# What the Windows zip's folder and the installed program's folder hold, one path a line (files
# only; LICENSES/ is their one subfolder).
windows_files() {
    printf '%s\n' loopline.exe README.txt LICENSES/FLTK.txt LICENSES/GCC-runtime.txt \
        LICENSES/Loopline.txt LICENSES/mingw-w64-runtime.txt
}
