#!/usr/bin/env bash
# Builds Install.exe, lays out a sample distribution folder and starts the installer from it under Wine:
# on your display when DISPLAY is set, otherwise on a private Xvfb display, where it saves a PNG
# screenshot of the window and prints its path.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
tools/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Install holter_fixtures
sample=$(tools/make-sample-distribution.sh build/win64/Install.exe build/sample-distribution)
echo "Sample distribution: $sample"

if [ -n "${DISPLAY:-}" ]; then
  HOLTER_USE_DISPLAY=1 tools/with-wine.sh wine "$sample/Install.exe"
  exit 0
fi

shot="$repo/build/screenshots/install-window.png"
mkdir -p "$(dirname "$shot")"
tools/with-wine.sh bash -c '
  set -euo pipefail
  wine "$1/Install.exe" &
  for _ in $(seq 150); do
    window=$(xdotool search --name "Установка комплекса" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "The installer window did not appear" >&2; exit 1; }
  sleep 1.5
  import -window "$window" "$2" 2>/dev/null || import -window root "$2"
  wineserver -k
' run "$sample" "$shot"
echo "Screenshot: $shot"
