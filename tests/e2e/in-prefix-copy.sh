#!/usr/bin/env bash
# Runs one end-to-end driver under Wine in a private copy of the session's prefix, with the screen at the
# given logical resolution:
#   tests/e2e/in-prefix-copy.sh <dots per inch> <driver.exe> [arguments...]
# Inside tools/with-wine.sh only. The copy keeps the session's prefix, which other tests use at the same
# time, free of what an installation changes (the screen's resolution, the installed fonts, the desktop's
# shortcut), and contains a restart: ExitWindowsEx ends the programs of its prefix (perhaps the driver
# too).
# So the verdict is not the driver's exit code but the result file it writes (HOLTER_E2E_RESULT, one word a
# line): "passed" or "failed" at its end, or "restart requested" just before it lets the installer restart
# the computer, to which the prefix's RunOnce entry adds "restarted" when the restart has happened.
set -uo pipefail
if [ -z "${WINEPREFIX:-}" ] || [ -z "${HOLTER_WINE_SESSION:-}" ]; then
  echo "in-prefix-copy.sh: run this inside tools/with-wine.sh" >&2
  exit 2
fi
dpi=$1
shift

copy=$(mktemp -d "$(dirname "$WINEPREFIX")/prefix-copy.XXXXXX")
result="$copy.result"
rm -f "$result"
cleanup() {
  WINEPREFIX="$copy/prefix" wineserver -k 2>/dev/null || true
  rm -rf "$copy" "$result"
}
trap cleanup EXIT

cp -a "$WINEPREFIX" "$copy/prefix"
# The user's shell folders point into the session's HOME; the copy gets folders of its own.
for folder in "$copy/prefix/drive_c/users/"*/*; do
  if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
done
export WINEPREFIX="$copy/prefix" HOME="$copy"

# One server and Wine's services started apart from the driver's output, as tools/with-wine.sh does.
wineserver -p
wine cmd.exe /c exit 0 < /dev/null > /dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f < /dev/null > /dev/null 2>&1

HOLTER_E2E_RESULT="$result" WINEDLLOVERRIDES="$WINEDLLOVERRIDES" wine "$@"
status=$?
# A restart runs the RunOnce entries after every program of the prefix has ended (a minute at most).
if grep -qx 'restart requested' < <(tr -d '\r' < "$result" 2>/dev/null); then
  for _ in $(seq 600); do
    grep -qx restarted < <(tr -d '\r' < "$result") && break
    sleep 0.1
  done
fi

verdict=$(tr -d '\r' < "$result" 2>/dev/null)
echo "driver exit code $status; result file: $(tr '\n' ' ' <<< "$verdict")"
if grep -qx failed <<< "$verdict"; then exit 1; fi
if grep -qx passed <<< "$verdict"; then exit 0; fi
if grep -qx 'restart requested' <<< "$verdict" && grep -qx restarted <<< "$verdict"; then exit 0; fi
echo "FAIL the driver left no verdict (or the requested restart did not happen)"
exit 1
