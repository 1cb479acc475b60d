#!/usr/bin/env bash
# test-suites.sh BUILD_WINDOWS_DIR: run by scripts/windows/test.sh under Xvfb. In a private Wine
# prefix made for this run, runs the cross-built suites through CTest (wine is their emulator), at
# Windows' scale 100 % and 150 %, and the end-to-end tests of loopline.exe in its window, at 100 %,
# 150 % and 200 %.
set -euo pipefail
# shellcheck source=scripts/lib/common.sh
source "$(dirname "$0")/../lib/common.sh"
source scripts/lib/wine-prefix.sh
out=$1
wine_prefix "$out/wine" "$out/wineboot.log"

echo "== The scene, view and app suites and the program's checks, under Wine"
ctest --test-dir "$out/cross" --output-on-failure
echo "== The suites, each run whole, at Windows' 150 %, under Wine"
wine_log_pixels 144
ctest --test-dir "$out/cross" --output-on-failure -R '_tests_whole$'
wine_log_pixels 96
echo "== loopline.exe in its window, at Windows' scale 100 %, 150 % and 200 %, under Wine"
# Each test on an X server of its own, large enough for the window at twice its size.
ctest --test-dir "$out/linux" -R 'WineE2E\.' --output-on-failure
