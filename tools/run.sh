#!/usr/bin/env bash
# Builds Install.exe and its Windows Installer package Ordalin.msi, lays out the complete sample distribution
# (the package in it) and shows a whole installation from it under Wine. With DISPLAY set, the installer
# opens on your display and you click through it yourself.
# Without a display, it runs on a private Xvfb display: a driver program walks the wizard, installs into a
# scratch folder of the Wine prefix, saves PNG screenshots of the progress page and of the last page, and
# the script prints where they and the installation are. Its Wine prefix is build/wine-run/prefix.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
tools/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Install holter_fixtures installation_e2e holter_package
sample=$(tools/make-sample-distribution.sh build/win64/Install.exe "$repo/build/sample-distribution")
echo "Sample distribution: $sample"
echo "Windows Installer package: $sample/Ordalin.msi"
# A Wine session of its own: an installation adds fonts and a desktop shortcut, which the tests' prefix
# must not get.
export HOLTER_WINE_ROOT="$repo/build/wine-run"

if [ -n "${DISPLAY:-}" ]; then
  HOLTER_USE_DISPLAY=1 tools/with-wine.sh wine "$sample/Install.exe"
  exit 0
fi

shots="$repo/build/screenshots/run"
rm -rf "$shots"
mkdir -p "$shots"
tools/with-wine.sh bash -c '
  set -euo pipefail
  wine build/win64/tests/e2e/installation_e2e.exe "$1" "$2" walkthrough | tr -d "\r" | tee "$2/driver.log"
  folder=$(sed -n "s/^Installed into: //p" "$2/driver.log")
  [ -n "$folder" ] && echo "The same folder from Linux: $(winepath -u "$folder" 2>/dev/null || echo "$folder")"
' run "$sample" "$shots"
echo "Screenshots: $shots/progress-page.png $shots/last-page.png"
