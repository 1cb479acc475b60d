#!/usr/bin/env bash
# Tests what scripts/windows/build.sh made, under Wine on Xvfb: the cross-built suites and the
# check of loopline.exe, the real program in its window (driven from a Linux test program built in
# build-windows/linux), and the installer's life from a silent install to a clean uninstall.
# Installs what is missing, as the other scripts do.
#
#   scripts/windows/test.sh
set -euo pipefail
# shellcheck source=scripts/lib/common.sh
source "$(dirname "$0")/../lib/common.sh"

step="installing the packages"
trap 'echo "windows: failed: $step (status $?)" >&2' ERR
fail() { echo "windows: $*" >&2; exit 1; }

# Wine and the tools of the installer's test; the Linux build of the end-to-end test, and the
# display it runs on. Not the cross compiler: the files under test are built already.
ensure_roles build run display test wine
for tool in wine wineserver wineboot xvfb-run xdotool msiinfo strings iconv; do
    command -v "$tool" >/dev/null || fail "$tool is missing after the install"
done
version=$(project_version) || fail "no version in CMakeLists.txt"
out=$PWD/build-windows
name=$(windows_name "$version")
newer_name=$(windows_name "$(next_version "$version")")
for made in "$out/cross/loopline.exe" "$out/$name.zip" "$out/$name.msi" \
    "$out/stage-newer/$newer_name.msi"; do
    [ -f "$made" ] || fail "$made is missing; scripts/windows/build.sh makes it"
done

step="building the end-to-end test of loopline.exe"
configure "$out/linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOOPLINE_TESTS=ON -DLOOPLINE_E2E=ON \
    -DLOOPLINE_WINDOWS_EXE="$out/cross/loopline.exe"
cmake --build "$out/linux" -j "$(nproc)" --target wine_e2e_tests

step="testing under Wine"
echo "== Tests under $(wine --version 2>/dev/null)"
# Room for the suites' windows at Windows' 150 %.
with_xvfb --screen 2200x1400 scripts/windows/test-suites.sh "$out"

step="testing the installer under Wine"
with_xvfb scripts/windows/test-msi.sh "$out" "$out/$name.msi" \
    "$out/stage-newer/$newer_name.msi" app/icon/loopline.ico
echo "== Windows: every test under Wine passed"
