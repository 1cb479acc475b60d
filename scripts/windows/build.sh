#!/usr/bin/env bash
# Cross-builds Loopline for 64-bit Windows on Debian 12 or 13 with Debian's mingw-w64 and makes
# build-windows/loopline-<version>-win64.zip and .msi; scripts/windows/test.sh then tests them
# under Wine. Installs what is missing (as root, or with sudo), as ./run does.
#
#   scripts/windows/build.sh [--program-only]
#
# --program-only builds neither GoogleTest nor the test suites (the zip and the installer are the
# same): for a release whose Windows files are tested elsewhere.
#
#  1. loopline.exe and the scene, view and app test suites, cross-built (build-windows/cross),
#     with FLTK and GoogleTest fetched and built by the project's own CMake as on any machine
#     without them, from this machine's copies of their sources (local_fltk_args and
#     local_gtest_args in scripts/lib/common.sh).
#  2. The zip, by CPack (packaging/windows/CMakeLists.txt): loopline.exe, README.txt and the
#     licence notices of what is linked into it.
#  3. The installer (scripts/windows/msi.sh) with the same files, installed by CMake into
#     build-windows/stage, and a Start menu shortcut; and, for the test of upgrades, the same
#     package at the next version (build-windows/stage-newer).
# Everything carries SOURCE_DATE_EPOCH (by default the last commit's time): the same commit
# makes the same zip and installer, bit for bit.
# A missing tool, a wrong checksum or a failed step stops it with a message naming it.
set -euo pipefail
# shellcheck source=scripts/lib/common.sh
source "$(dirname "$0")/../lib/common.sh"
tests=ON
[ "${1:-}" != "--program-only" ] || tests=OFF

step="installing the packages"
trap 'echo "windows: failed: $step (status $?)" >&2' ERR
fail() { echo "windows: $*" >&2; exit 1; }

# The cross compiler and its tools.
ensure_roles build windows
for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump \
    zip wixl msibuild faketime uuidgen; do
    command -v "$tool" >/dev/null || fail "$tool is missing after the install"
done

default_source_date_epoch
# The zip's and the installer's folders get the permissions of the disk: the same whatever umask.
umask 022
version=$(project_version) || fail "no version in CMakeLists.txt"
out=$PWD/build-windows
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)
mkdir -p "$out"

step="checking FLTK's source"
fltk_args=$(local_fltk_args) || fail "FLTK's source for the cross build is missing"
mapfile -t fltk_args <<<"$fltk_args"
# GoogleTest for Windows, built with the suites: never the host's.
gtest_args=()
if [ "$tests" = ON ]; then
    step="checking GoogleTest's release file"
    gtest=$(local_gtest_args) || fail "GoogleTest's release file for the cross build is missing"
    mapfile -t gtest_args <<<"$gtest"
    gtest_args+=(-DLOOPLINE_FETCH_GTEST=ON)
fi

# 1. The program and its suites.
step="cross-building Loopline"
echo "== loopline.exe$([ "$tests" = OFF ] || echo " and its test suites") (build-windows/cross)"
# A wrong checksum of FLTK's source or of GoogleTest's stops the configuration here, CMake naming
# both checksums.
cmake -S . -B "$out/cross" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DLOOPLINE_TESTS="$tests" -DLOOPLINE_FETCH_FLTK=ON "${fltk_args[@]}" "${gtest_args[@]}" \
    >"$out/configure.log" 2>&1 ||
    { grep -v '^--' "$out/configure.log" | tail -n 40 >&2
      fail "configuring the cross build failed (build-windows/configure.log)"; }
cmake --build "$out/cross" -j "$jobs"
icon=$PWD/app/icon/loopline.ico

# stage FOLDER: the zip's files, as the install component Windows puts them in FOLDER.
stage() {
    rm -rf "$1"
    cmake --install "$out/cross" --component Windows --prefix "$1" >/dev/null
    local made
    made=$(cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [ "$made" = "$(windows_files | LC_ALL=C sort)" ] ||
        fail "the staged folder $1 does not hold exactly the Windows file list"
}

# 2. The zip, by CPack; zip keeps local times, hence UTC.
step="making the zip"
name=$(windows_name "$version")
rm -f "$out/$name.zip"
(cd "$out/cross" && TZ=UTC cpack -G ZIP >"$out/cpack.log") ||
    { cat "$out/cpack.log" >&2; fail "cpack failed (build-windows/cpack.log)"; }
mv "$out/cross/$name.zip" "$out/$name.zip"
echo "== Made build-windows/$name.zip:"
zip -sf "$out/$name.zip"

# 3. The installer, from the same files; and the same at the next version, for the test of
# upgrades and downgrades (only its README's version differs).
step="making the installer"
stage "$out/stage/$name"
scripts/windows/msi.sh "$out/stage/$name" "$icon" "$version" "$out/$name.msi"
newer=$(next_version "$version")
newer_name=$(windows_name "$newer")
stage "$out/stage-newer/$newer_name"
sed -i "s/${version//./\\.}/$newer/g" "$out/stage-newer/$newer_name/README.txt"
scripts/windows/msi.sh "$out/stage-newer/$newer_name" "$icon" "$newer" \
    "$out/stage-newer/$newer_name.msi" >/dev/null
echo "== Made build-windows/$name.msi"
