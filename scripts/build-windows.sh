#!/usr/bin/env bash
# Cross-builds formcutter for 64-bit Windows on Debian 12 from Debian's own packages, tests it
# under wine and writes the installer formcutter-<version>-setup.exe into build-windows/.
#
#   scripts/build-windows.sh [stage...]     stages: deps qt gtest dime program test installer check
#                                           (all of them, in this order, when none is named)
#
# Qt is built once from the qt6-base source package of this machine's Debian release (the same
# version as the host tools it needs) into a cache folder outside the repository, and reused while
# the source package, its patches and the configure flags stay the same:
#   FORMCUTTER_WINDOWS_CACHE   the cache folder (default ~/.cache/formcutter-windows)
#   FORMCUTTER_WINDOWS_JOBS    parallel jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
cache=${FORMCUTTER_WINDOWS_CACHE:-$HOME/.cache/formcutter-windows}
jobs=${FORMCUTTER_WINDOWS_JOBS:-$(nproc)}
build=$repo/build-windows
triplet=x86_64-w64-mingw32
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
mkdir -p "$cache"

say() { printf '\n== %s (%s)\n' "$*" "$(date -u +%H:%M:%S)"; }

stage_deps() {
  say "packages"
  local packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    cmake ninja-build dpkg-dev
    qt6-base-dev-tools qt6-translations-l10n googletest fonts-liberation fonts-dejavu-core
    fonts-dejavu-extra
    wine64 wine xvfb xauth xdotool nsis icoutils imagemagick poppler-utils python3
  )
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The qt6-base version the host tools carry: moc, rcc and uic must be of the same release as the
# libraries they generate code for.
qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev-tools; }

# A private apt configuration whose only sources are deb-src copies of this machine's own Debian
# sources, so that fetching the source package names and reaches nothing else.
apt_source_options() {
  local dir=$1
  printf '%s\n' -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$dir/sources.list.d" \
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "Debug::NoLocking=1"
}

write_source_lists() {
  local dir=$1 f
  rm -rf "$dir/sources.list.d"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  # One-line lists: every Debian "deb" line again as "deb-src".
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^[[:space:]]*deb[[:space:]].*debian\.(org|net)/' "$f" | sed -E 's/^([[:space:]]*)deb /\1deb-src /' \
      >>"$dir/sources.list.d/debian-src.list" || true
  done
  # deb822 lists: every stanza whose URIs are Debian's, with its types made "deb-src".
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v RS= -v ORS='\n\n' '/URIs:[^\n]*debian\.(org|net)\// {
      sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$dir/sources.list.d/debian-src.sources"
  done
}

stage_qt_source() {
  local version source_dir dir
  version=$(qt_version)
  source_dir=$cache/source/qt6-base-$version
  [ -f "$source_dir/.complete" ] && return 0
  say "Qt's source package qt6-base $version"
  dir=$cache/apt
  write_source_lists "$dir"
  mapfile -t options < <(apt_source_options "$dir")
  apt-get "${options[@]}" update -q
  mkdir -p "$cache/source/packages"
  (cd "$cache/source/packages" && apt-get "${options[@]}" source --download-only "qt6-base=$version")
  rm -rf "$source_dir"
  # Unpacked without Debian's own patches, which adapt Qt to Debian's Linux packages; the
  # upstream security fixes among them are applied below.
  dpkg-source --skip-patches -x "$cache/source/packages/qt6-base_${version#*:}.dsc" "$source_dir"
  apply_qt_patches "$source_dir"
  touch "$source_dir/.complete"
}

# Debian's upstream security fixes (the cve-* patches of its series, in the series' order) and
# our own fix for the Windows platform plugin without OpenGL.
apply_qt_patches() {
  local source_dir=$1 p
  for p in $(grep -E '^cve-' "$source_dir/debian/patches/series"); do
    patch -d "$source_dir" -p1 --forward --quiet <"$source_dir/debian/patches/$p"
  done
  for p in "$repo"/packaging/windows/qt-*.patch; do
    patch -d "$source_dir" -p1 --forward --quiet <"$p"
  done
}

# Only what the program uses, shared and Release, every third-party library Qt's own.
# - no tablet events: Debian's repacked source lacks the wintab header they need;
# - Direct2D stays: the print support links the DirectWrite font engine it brings;
# - OpenGL off entirely (INPUT_opengl=no), so that dynamic OpenGL is off too.
qt_configure_flags=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON
  -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON -DFEATURE_jpeg=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF
)

# The built Qt is named by what made it: the source package, the patches, the flags and the
# compiler. Any change gives a new folder; an unchanged one is reused.
qt_key() {
  {
    qt_version
    cat "$repo"/packaging/windows/qt-*.patch "$toolchain"
    printf '%s\n' "${qt_configure_flags[@]}"
    $triplet-g++-posix --version | head -1
  } | sha256sum | cut -c1-16
}
qt_prefix() { echo "$cache/qt6-$(qt_key)"; }

stage_qt() {
  stage_qt_source
  local prefix work source_dir
  prefix=$(qt_prefix)
  if [ -f "$prefix/.complete" ]; then
    say "Qt for Windows: reusing $prefix"
    return 0
  fi
  source_dir=$cache/source/qt6-base-$(qt_version)
  work=$cache/qt-build-$(qt_key)
  say "Qt for Windows: building into $prefix"
  local started=$SECONDS
  cmake -S "$source_dir" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${qt_configure_flags[@]}"
  nice cmake --build "$work" -j "$jobs"
  rm -rf "$prefix"
  cmake --install "$work"
  touch "$prefix/.complete"
  echo "Qt built in $((SECONDS - started)) s"
  rm -rf "$work"
}

# GoogleTest from Debian's sources of it, built for Windows beside Qt.
gtest_prefix() {
  local key
  key=$({ dpkg-query -W -f='${Version}' googletest; cat "$toolchain"; } | sha256sum | cut -c1-16)
  echo "$cache/googletest-$key"
}

stage_gtest() {
  local prefix
  prefix=$(gtest_prefix)
  [ -f "$prefix/.complete" ] && return 0
  say "GoogleTest for Windows"
  rm -rf "$cache/googletest-build"
  cmake -S /usr/src/googletest -B "$cache/googletest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF
  nice cmake --build "$cache/googletest-build" -j "$jobs"
  cmake --install "$cache/googletest-build"
  touch "$prefix/.complete"
  rm -rf "$cache/googletest-build"
}

# The DXF library (libdime) from Debian's own source package of it, built for Windows as a static
# library: Debian builds it for Linux only. Its sources are plain C++ needing no configuration, so
# they are compiled here directly, without its autotools; the reals stay float as in Debian's
# build, which the program's DXF reading is written for.
dime_prefix() {
  local key
  key=$({ echo "${dime_version_cached:=$(dime_version_from_cache)}"; cat "$toolchain"; declare -f stage_dime; } |
    sha256sum | cut -c1-16)
  echo "$cache/dime-$key"
}
# the version fetched last (the build of the program must not need apt to name its prefix)
dime_version_from_cache() { cat "$cache/source/dime-version" 2>/dev/null || echo none; }

stage_dime_source() {
  local dir=$cache/apt packages=$cache/source/packages dsc orig version sum
  say "the DXF library's source package dime"
  write_source_lists "$dir"
  mapfile -t options < <(apt_source_options "$dir")
  apt-get "${options[@]}" update -q
  mkdir -p "$packages"
  # Only the .dsc and the upstream tarball are needed (Debian's packaging tarball holds its
  # autotools build, not used here): a mirror that lacks the packaging still serves the build.
  (cd "$packages" && apt-get "${options[@]}" source --download-only dime) || true
  dsc=$(ls -t "$packages"/dime_*.dsc | head -1)
  version=$(sed -n 's/^Version: //p' "$dsc")
  orig=$packages/$(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* \(dime_.*\.orig\.tar\..*\)$/\1/p' "$dsc")
  sum=$(sed -n "/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]*\) [0-9]* $(basename "$orig")\$/\1/p" "$dsc")
  [ -f "$orig" ] && echo "$sum  $orig" | sha256sum -c --quiet ||
    { echo "the dime source package did not arrive whole" >&2; exit 1; }
  echo "$version" >"$cache/source/dime-version"
  echo "$orig"
}

stage_dime() {
  local prefix orig work objects=() f
  if [ -f "$(dime_prefix)/.complete" ]; then
    say "libdime for Windows: reusing $(dime_prefix)"
    return 0
  fi
  orig=$(stage_dime_source | tail -1)
  dime_version_cached=$(dime_version_from_cache)
  prefix=$(dime_prefix)
  say "libdime $dime_version_cached for Windows into $prefix"
  work=$cache/dime-build
  rm -rf "$work" "$prefix"
  mkdir -p "$work/objects" "$prefix/lib" "$prefix/include"
  tar -xf "$orig" -C "$work" --strip-components=1
  for f in $(cd "$work" && find src -name '*.cpp' | sort); do
    objects+=("$work/objects/$(echo "$f" | tr / _).o")
    printf '%s\0%s\0' "$work/$f" "${objects[-1]}"
  done | # the HAVE_ defines: what its configure would find in mingw-w64's C library
    nice xargs -0 -n 2 -P "$jobs" sh -c '
    '"$triplet"'-g++-posix -O2 -w -DDIME_INTERNAL -DHAVE_ISINF -DHAVE_ISNAN -DHAVE_FINITE \
      -I"$0/include" -c "$1" -o "$2"' "$work" || { echo "libdime did not compile" >&2; exit 1; }
  $triplet-ar rcs "$prefix/lib/libdime.a" "$work"/objects/*.o
  cp -r "$work/include/dime" "$prefix/include/"
  cp "$work/COPYING" "$prefix/COPYING"
  touch "$prefix/.complete"
  rm -rf "$work"
}

# The folders wine looks in for the DLLs of programs run from the build: Qt's and the
# compiler's run-time libraries.
mingw_runtime_dirs() {
  dirname "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)"
  dirname "$($triplet-g++-posix -print-file-name=libwinpthread-1.dll)"
}

windows_environment() {
  local qt dirs
  qt=$(qt_prefix)
  dirs=$(printf '%s;' "$qt/bin" $(mingw_runtime_dirs))
  export WINEPATH="${dirs%;}"
  export WINEPREFIX=${FORMCUTTER_WINEPREFIX:-$cache/wineprefix}
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine keeps the QT_ variables of the Linux side from Windows programs and passes WINEQT_ ones
  # under their own names: the tests run offscreen, whose platform reads its fonts from here
  # (the installed program reads them from its own lib\fonts).
  export WINEQT_QPA_PLATFORM=offscreen
  export WINEQT_QPA_FONTDIR=/usr/share/fonts/truetype/liberation
  if [ ! -d "$WINEPREFIX" ]; then
    say "a wine prefix for the tests"
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w || true
  fi
}

stage_program() {
  local qt started=$SECONDS
  qt=$(qt_prefix)
  [ -f "$qt/.complete" ] || { echo "Qt for Windows is not built: run the qt stage" >&2; exit 1; }
  [ -f "$(dime_prefix)/.complete" ] || { echo "libdime for Windows is not built: run the dime stage" >&2; exit 1; }
  windows_environment
  say "formcutter for Windows"
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_PREFIX_PATH="$qt;$(gtest_prefix);$(dime_prefix)" \
    -DCMAKE_FIND_ROOT_PATH="$qt;$(gtest_prefix);$(dime_prefix)" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_TESTING=ON -DFORMCUTTER_BENCHMARKS=OFF
  # Qt's Russian texts where the tests' Qt looks for them (the installer ships its own copy)
  mkdir -p "$qt/translations"
  cp /usr/share/qt6/translations/qtbase_ru.qm "$qt/translations/"
  nice cmake --build "$build" -j "$jobs"
  echo "program and tests built in $((SECONDS - started)) s"
}

stage_test() {
  windows_environment
  say "the tests under wine"
  local started=$SECONDS
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs"
  echo "tests run in $((SECONDS - started)) s"
}

version() { sed -n 's/^project(formcutter VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt"; }

# The program's folder as the installer lays it out, stripped, and the installer made of it.
stage_installer() {
  local deploy=$build/deploy installer started=$SECONDS
  installer=$build/formcutter-$(version)-setup.exe
  say "the installer"
  rm -rf "$deploy"
  cmake --install "$build" --prefix "$deploy" --strip >/dev/null
  # the libraries come as Qt and the compiler built them, with their symbols
  find "$deploy" -name '*.dll' -exec $triplet-strip --strip-unneeded {} +
  du -sh "$deploy"
  makensis -V2 -DSOURCE="$deploy" -DOUTFILE="$installer" "$build/formcutter.nsi"
  ls -l "$installer"
  echo "installer made in $((SECONDS - started)) s"
}

# The program's batch outputs on Linux, the reference the Windows ones must equal.
linux_reference() {
  local reference=$build/linux-reference
  cmake -S "$repo" -B "$reference" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DFORMCUTTER_BENCHMARKS=OFF >/dev/null
  nice cmake --build "$reference" -j "$jobs" --target formcutter >/dev/null
  echo "$reference/app/formcutter"
}

# The installer into a clean wine prefix, silently; the installed program's batch on the three
# examples against the Linux build's; its windows on a virtual display, the design open and its
# results window shown, photographed into docs/windows/.
stage_check() {
  local installer linux
  installer=$build/formcutter-$(version)-setup.exe
  say "the installer in a clean wine prefix"
  linux=$(linux_reference)
  (
    prefix=$build/clean-prefix
    work=$build/installed-check
    export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    wineboot --init >/dev/null 2>&1
    wineserver -w
    started=$SECONDS
    wine "$installer" /S
    echo "silent install in $((SECONDS - started)) s"
    program="$prefix/drive_c/Program Files/formcutter/formcutter.exe"
    [ -f "$program" ] || { echo "the installer put no program in Program Files" >&2; exit 1; }
    wine reg query 'HKLM\Software\Classes\.fcut' | grep -q formcutter.design
    [ -f "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Расчет фасонных резцов.lnk" ]
    cp "$repo"/examples/*.fcut "$work/"
    cd "$work"
    wine "$program" --batch stepped-shaft.fcut classed-shaft.fcut twenty-segments.fcut --out windows
    "$linux" --batch stepped-shaft.fcut classed-shaft.fcut twenty-segments.fcut --out linux >/dev/null
    for example in stepped-shaft classed-shaft twenty-segments; do
      python3 "$repo/tests/windows/compare_outputs.py" "linux/$example" "windows/$example"
    done
    # once a design is open the main window has its results button focused: Enter shows them
    xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
      wine "$1" "C:\\Program Files\\formcutter\\examples\\stepped-shaft.fcut" &
      # the main window, then the design opened in it
      timeout 120 xdotool search --sync --onlyvisible --name "фасонных" >/dev/null
      sleep 5
      xdotool key Return
      sleep 8
      import -window root "$2"
      wine taskkill /f /im formcutter.exe >/dev/null 2>&1 || true
      wineserver -k || true' screenshot "$program" "$work/screen.png"
    convert "$work/screen.png" -bordercolor black -border 1 -trim +repage "$work/window.png"
    # an empty screen trims to nothing: the window did not come up
    [ "$(identify -format %w "$work/window.png")" -gt 200 ] ||
      { echo "no window on the screen: $work/screen.png" >&2; exit 1; }
    cp "$work/window.png" "$repo/docs/windows/results-window-under-wine.png"
    echo "docs/windows/results-window-under-wine.png: the installed program's results window"
    # the uninstaller runs from a copy of itself: wineserver -w waits for it to end
    wine "$prefix/drive_c/Program Files/formcutter/uninstall.exe" /S
    wineserver -w
    if [ -e "$prefix/drive_c/Program Files/formcutter" ] ||
      wine reg query 'HKLM\Software\Classes\.fcut' >/dev/null 2>&1; then
      echo "the uninstaller left the program's folder or its file type behind" >&2
      exit 1
    fi
    echo "uninstalled silently: no folder, no file type left"
  )
}

main() {
  local stages=("$@")
  [ ${#stages[@]} -gt 0 ] || stages=(deps qt gtest dime program test installer check)
  local s
  for s in "${stages[@]}"; do
    case "$s" in
      deps | qt | gtest | dime | program | test | installer | check) "stage_$s" ;;
      *) echo "usage: $0 [deps|qt|gtest|dime|program|test|installer|check]..." >&2; exit 1 ;;
    esac
  done
}
main "$@"
