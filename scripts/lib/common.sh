# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts: defines functions and sets nothing else.

# Stops the script with a message that names it.
fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Runs a command, showing its output only when it fails.
quietly() {
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || cat "$log" >&2
  rm -f "$log"
  return "$status"
}

# Registers a command to run when the script exits, after those registered before it.
exit_actions=()
at_exit() {
  exit_actions=("$1" "${exit_actions[@]}")
  trap run_exit_actions EXIT
}
run_exit_actions() {
  local action
  for action in "${exit_actions[@]}"; do eval "$action" || true; done
}

# Each argument "PLACE=VERSION", a version as read from one place: prints them all, and fails
# unless every place says the same MAJOR.MINOR.BUILD.
one_version() {
  local entry first=${1#*=} same=1
  for entry in "$@"; do
    printf '  %-44s %s\n' "${entry%%=*}" "${entry#*=}"
    [ "${entry#*=}" = "$first" ] || same=0
  done
  [ "$same" = 1 ] || fail "the places above do not say one version"
  [[ $first =~ ^[1-9][0-9]*\.[0-9]{2}\.[0-9]+$ ]] || fail "$first is not MAJOR.MINOR.BUILD"
}

# How many seconds the scripts wait for an event (a window shown, a file written, a process
# ended) before they give up: far beyond what an idle machine takes, so that two cores shared
# with other work do not outlast it. QORVEL_WAIT_BOUND sets another.
wait_bound() { echo "${QORVEL_WAIT_BOUND:-300}"; }

# Waits up to $1 seconds for the rest of the arguments, a command, to succeed; when the time is
# up, says what it waited for and fails.
wait_until() {
  local seconds=$1 deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "$(basename "$0"): waited $seconds s for: $*" >&2
      return 1
    fi
    sleep 0.1
  done
}

# The configure, build and test preset: QORVEL_PRESET, or "default".
preset() { echo "${QORVEL_PRESET:-default}"; }

# The folder a preset ($1, or the one preset() names) builds into, relative to the checkout:
# each preset has its own, so switching presets rebuilds nothing.
build_dir() { echo "build/${1:-$(preset)}"; }

# Configures and builds a preset: $1, or the one preset() names.
build_preset() {
  local name
  name=${1:-$(preset)}
  quietly cmake --preset "$name"
  cmake --build --preset "$name" --parallel "$(nproc)"
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# A real X server (Xvfb) with a window manager (openbox), both ready; DISPLAY is set to it and
# both end when the script does. Its screen is 1280x800 pixels, or $1 (WIDTHxHEIGHT) pixels
# with start_display_sized.
start_display() { start_display_sized 1280x800; }
start_display_sized() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  at_exit "kill $! 2>/dev/null"
  wait_until "$(wait_bound)" test -s "$fd_file" || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$fd_file")"
  export DISPLAY
  rm -f "$fd_file"
  openbox >/dev/null 2>&1 &
  at_exit "kill $! 2>/dev/null"
  wait_until "$(wait_bound)" window_manager_running || fail "openbox did not start"
}

# Whether a window with exactly this title is shown within $2 seconds (by default the wait
# bound, and then it says so when none is).
window_shows() {
  timeout "${2:-$(wait_bound)}" xdotool search --sync --limit 1 --name "^$1\$" >/dev/null 2>&1 \
    && return
  [ -n "${2:-}" ] || echo "$(basename "$0"): no window \"$1\" shown within $(wait_bound) s" >&2
  return 1
}

# The folder that holds windows/: QORVEL_SHARED, or ../shared beside this checkout, or beside
# the checkout this one was cloned from (a clean clone made for CI).
shared_dir() {
  local dir origin
  for dir in "${QORVEL_SHARED:-}" "$PWD/../shared"; do
    [ -n "$dir" ] && [ -f "$dir/windows/qt-6.4.2-mingw-w64.tar.xz" ] && { echo "$dir"; return; }
  done
  origin=$(git remote get-url origin 2>/dev/null || true)
  dir=${origin#file://}/../shared
  if [ -d "${origin#file://}" ] && [ -f "$dir/windows/qt-6.4.2-mingw-w64.tar.xz" ]; then
    echo "$dir"
    return
  fi
  fail "no windows/qt-6.4.2-mingw-w64.tar.xz beside the checkout or its origin (set QORVEL_SHARED)"
}

# The cross-built Qt, unpacked once beside the build folders, not inside one: the linker orders
# the imports by the paths it is given, so every build must name the Qt by the same path.
windows_qt_dir() { echo "$PWD/$(build_dir windows)-qt/qt-6.4.2-mingw-w64"; }
unpack_windows_qt() {
  local shared
  [ -x "$(windows_qt_dir)/bin/qt-cmake" ] && return 0
  shared=$(shared_dir)
  mkdir -p "$(build_dir windows)-qt"
  tar xJf "$shared/windows/qt-6.4.2-mingw-w64.tar.xz" -C "$(build_dir windows)-qt"
}

# A new Wine prefix in a temporary folder, quiet, without the Mono and Gecko installers and
# without the menu builder (which would leave the host menu entries pointing into it),
# initialised; it and its wineserver are removed on exit. Sets wine_work to the folder.
use_fresh_wine_prefix() {
  wine_work=$(mktemp -d)
  export WINEPREFIX=$wine_work/prefix WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  at_exit "wineserver -k 2>/dev/null; rm -rf '$wine_work'"
  quietly wineboot -i
}

# A path as the Windows programs under Wine see it.
windows_path() { winepath -w "$1" 2>/dev/null; }

# Where Wine finds the Qt and MinGW DLLs and the Qt plugins of the Windows build.
use_windows_build_dlls() {
  local qt
  qt=$(windows_qt_dir)
  WINEPATH="$(windows_path "$qt/bin");$(windows_path /usr/lib/gcc/x86_64-w64-mingw32/12-posix)"
  WINEPATH+=";$(windows_path /usr/x86_64-w64-mingw32/lib)"
  QT_PLUGIN_PATH=$(windows_path "$qt/plugins")
  export WINEPATH QT_PLUGIN_PATH
}

# Whether a Qt Test results file reports a run with nothing failed and nothing skipped.
results_all_passed() {
  grep -Eq '^Totals: [0-9]+ passed, 0 failed, 0 skipped' "$1" 2>/dev/null
}
