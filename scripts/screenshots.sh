#!/usr/bin/env bash
# Makes the pictures of the user guide again: builds the screenshot tool and runs it under a
# virtual X display. It writes docs/screenshots/*.png and, in docs/screenshots/values.md, the
# texts the results window shows for the guide's worked example. The build folder is "build"
# unless FORMCUTTER_BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${FORMCUTTER_BUILD:-build}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target formcutter_screenshots

# The point as decimal separator, as in the guide; the windows speak Russian in any locale.
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/tools/screenshots/formcutter_screenshots" docs/screenshots >docs/screenshots/values.md
cat docs/screenshots/values.md
