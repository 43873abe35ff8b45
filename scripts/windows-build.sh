# Sourced by test-windows and package-windows: installs what the Windows build needs, unpacks the
# shared cross-built Qt once into build-windows/qt, and builds everything (warnings as errors).
# Sets root, build (build-windows) and qt (the unpacked Qt); defines use_fresh_wine_prefix.
# QORVEL_SHARED: the folder that holds windows/, if it is not ../shared.
root=$PWD
scripts/install-deps cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  qt6-base-dev qt6-base-dev-tools wine wine64 xvfb xauth openbox xdotool fonts-liberation2 nsis \
  unzip >/dev/null

shared=${QORVEL_SHARED:-}
for candidate in "$root/../shared" /work/shared; do
  [ -z "$shared" ] && [ -f "$candidate/windows/qt-6.4.2-mingw-w64.tar.xz" ] && shared=$candidate
done
[ -n "$shared" ] || { echo "windows build: no shared/windows/qt-6.4.2-mingw-w64.tar.xz" >&2; exit 1; }

build=build-windows
qt=$root/$build/qt/qt-6.4.2-mingw-w64
if [ ! -x "$qt/bin/qt-cmake" ]; then # unpacked once
  mkdir -p "$build/qt"
  tar xJf "$shared/windows/qt-6.4.2-mingw-w64.tar.xz" -C "$build/qt"
fi
"$qt/bin/qt-cmake" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORVEL_WERROR=ON \
  -DQORVEL_BUILD_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=wine --no-warn-unused-cli >/dev/null
cmake --build "$build" --parallel "$(nproc)" | grep -v -e '^\[' -e '^ninja: no work to do' || true
cmake --build "$build" --parallel "$(nproc)" >/dev/null # fails here if the first build did


# A new Wine prefix in a temporary folder ($work), quiet, without the Mono and Gecko installers;
# removed with its wineserver on exit.
use_fresh_wine_prefix() {
  work=$(mktemp -d)
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
  export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}
