#!/usr/bin/env bash
# Runs one Windows program under Wine inside the session that with-wine.sh prepared
# (CTest uses this as the emulator of the Windows build).
if [ -z "${WINEPREFIX:-}" ] || [ -z "${HOLTER_WINE_SESSION:-}" ]; then
  echo "wine-exec.sh: run this inside tools/with-wine.sh (for example: tools/with-wine.sh ctest --preset win64)" >&2
  exit 2
fi
exec wine "$@"
