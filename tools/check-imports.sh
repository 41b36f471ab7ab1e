#!/usr/bin/env bash
# Checks that a Windows program imports no function or DLL that a plain Windows 7 lacks (the list in
# windows7-missing-imports.txt beside this script): such an import stops the program before its first line.
# Usage: tools/check-imports.sh PROGRAM.exe [OBJDUMP]   (OBJDUMP defaults to x86_64-w64-mingw32-objdump)
set -euo pipefail
program=${1:?usage: check-imports.sh PROGRAM.exe [OBJDUMP]}
objdump=${2:-x86_64-w64-mingw32-objdump}
list="$(dirname "$0")/windows7-missing-imports.txt"

# "dll function" for every imported function (lower case), from objdump's import tables.
# A line that starts in the first column begins another part of objdump's report.
imports=$("$objdump" -p "$program" | awk '
    /^[^ \t]/ { dll = ""; next }
    /^[ \t]*DLL Name:/ { dll = tolower($3); print dll; next }
    /^[ \t]*vma:/ { next }
    dll != "" && NF >= 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print dll " " tolower($3) }')
[ -n "$imports" ] || { echo "no import table found in $program"; exit 1; }

found=0
while read -r dll function; do
    case "$dll" in ''|'#'*) continue ;; esac
    entry=$(tr '[:upper:]' '[:lower:]' <<< "$dll${function:+ $function}")
    if grep -qxF "$entry" <<< "$imports"; then
        echo "$program imports $dll${function:+ $function}, which plain Windows 7 lacks"
        found=1
    fi
done < "$list"
[ "$found" -eq 0 ] || exit 1
echo "$(basename "$program"): $(grep -c ' ' <<< "$imports") imported functions, none missing from plain Windows 7"
