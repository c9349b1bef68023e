#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing. "install-deps.sh run" installs what building
# and running the program need; with no argument (or "test") also what the tests, the sanitizer
# and fuzzing builds, the package check and the screenshots need.
set -euo pipefail

# Building and running: the compiler and Qt, Qt's own Russian dialog texts, the Cyrillic fonts,
# the DXF library that reads the part's drawings.
run_packages=(
  build-essential cmake ninja-build pkg-config libdime-dev
  qt6-base-dev libgl-dev zlib1g-dev qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
  fonts-liberation fonts-dejavu-core
)
# Testing: the test and benchmark libraries, clang for the fuzzers and the format check, the readers
# of printed and exported files (LibreOffice's Writer, without its windows, converts the
# calculation note), a virtual display with a session and accessibility bus for the screen
# reader's run (and XTEST, for the benchmark that presses keys on it), and the tools a
# distribution checks its packages with.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  poppler-utils qpdf python3-ezdxf librecad
  libreoffice-writer-nogui
  xvfb xauth dbus-daemon dbus-bin at-spi2-core libxtst-dev
  file lintian appstream desktop-file-utils shared-mime-info
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 1 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
