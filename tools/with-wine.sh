#!/usr/bin/env bash
# Runs a command inside a private Wine session: its own prefix, HOME and (unless HOLTER_USE_DISPLAY=1
# and DISPLAY is set) its own Xvfb display, all under the build folder. The prefix is created once
# and reused; the display and the wine server are stopped at the end.
#   tools/with-wine.sh ctest --preset win64
# HOLTER_WINE_ROOT picks another session folder (parallel sessions each need their own);
# HOLTER_SMALL_VOLUME a mounted small volume to show as drive Q: (see below).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
root=${HOLTER_WINE_ROOT:-$repo/build/wine}
mkdir -p "$root/home"
root=$(cd "$root" && pwd)

export WINEPREFIX="$root/prefix" HOME="$root/home" WINEDEBUG=${WINEDEBUG:--all} HOLTER_WINE_SESSION=1
# No menu entries in the real home, no prompts for the Gecko and Mono add-ons.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mshtml=d;mscoree=d"
# A Russian Windows: ANSI code page 1251, Russian system texts.
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8

xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ "${HOLTER_USE_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
  number=90
  while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.05; done
  export DISPLAY=":$number"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix in $WINEPREFIX (once)..." >&2
  wineboot -i >/dev/null 2>&1
  # Without this, every hide or close of a top-level window costs two seconds under a bare X server.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
fi

# Wine has no Times New Roman of its own: draw it with its metric twin from fonts-liberation, so that
# texts wrap where they do on Windows.
if ! grep -q '"Times New Roman"="Liberation Serif"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ /d 'Liberation Serif' /f >/dev/null 2>&1
  wineserver -w
fi

# A small volume for the tests of full disks: HOLTER_SMALL_VOLUME names a mounted folder (tools/test.sh
# mounts a tmpfs of a few MiB there), which the session shows as drive Q:. Without it there is no Q: at
# all, so that no test can take some other folder for the small volume and fill a real disk.
rm -f "$WINEPREFIX/dosdevices/q:"
if [ -n "${HOLTER_SMALL_VOLUME:-}" ]; then
  ln -s "$(cd "$HOLTER_SMALL_VOLUME" && pwd)" "$WINEPREFIX/dosdevices/q:"
  export HOLTER_SMALL_VOLUME_DRIVE='Q:\'
else
  unset HOLTER_SMALL_VOLUME_DRIVE
fi

# One server for the whole session: without it the server and Wine's own services stop whenever no
# program runs, and a program started in that moment can fail to start. The services start here, apart
# from the command's output: whoever starts them hands them its output, which they then hold open for as
# long as they live, and a test runner waits for that output to close.
wineserver -p
wine cmd.exe /c exit 0 < /dev/null > /dev/null 2>&1

set +e
"$@"
status=$?
set -e
exit $status
