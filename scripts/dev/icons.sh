#!/usr/bin/env bash
# Renders packaging/loopline.svg into the icon images the build embeds (app/icon/loopline-*.rgba),
# the Windows icon (app/icon/loopline.ico) and the macOS one (app/icon/loopline.icns). Run it after changing the SVG and commit what it
# makes: a build needs neither rsvg-convert nor ImageMagick, and the test icons_match_the_svg
# fails while the committed images differ from what the SVG renders to.
#
#   scripts/dev/icons.sh
set -euo pipefail
# shellcheck source=scripts/lib/common.sh
source "$(dirname "$0")/../lib/common.sh"
ensure_roles icons
cmake -DSVG=packaging/loopline.svg -DDIR=app/icon -DRSVG_CONVERT="$(command -v rsvg-convert)" \
    -DCONVERT="$(command -v convert)" -DPNG2ICNS="$(command -v png2icns)" -P app/icon/render.cmake
echo "Made:" app/icon/loopline-*.rgba app/icon/loopline.ico app/icon/loopline.icns
