#!/usr/bin/env bash
# Measures Install.exe against a standard installer doing the same work: builds Install.exe and the benchmark
# program (preset win64), lays out the sample distribution, builds the NSIS installer of
# tools/benchmarks/peer/ordalin-nsis.nsi (Debian's nsis, makensis) into it, runs peer_benchmark.exe in a Wine
# session of its own (build/wine-peer-benchmark) and adds both programs' sizes to its table.
#   tools/benchmarks/peer-benchmark.sh [rounds, default 6] [database MiB, default 1024]
# HOLTER_PEER_INSTALL_EXE names another Install.exe to measure (an earlier build, say) in place of the built one.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
rounds=${1:-6}
mib=${2:-1024}
tools/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Install holter_fixtures peer_benchmark >/dev/null
install_exe=${HOLTER_PEER_INSTALL_EXE:-build/win64/Install.exe}
out="$repo/build/peer-benchmark"
mkdir -p "$out"
# The fixture programs come from beside Install.exe: lay out from the built one, then put the measured one in.
sample=$(tools/make-sample-distribution.sh build/win64/Install.exe "$out/distribution")
cp "$install_exe" "$sample/Install.exe"
makensis -V2 -DOUTFILE="$out/Setup-NSIS.exe" tools/benchmarks/peer/ordalin-nsis.nsi
echo "Install.exe: $install_exe; NSIS installer: $out/Setup-NSIS.exe; $rounds rounds, database $mib MiB"

status=0
HOLTER_WINE_ROOT="$repo/build/wine-peer-benchmark" tools/with-wine.sh \
  wine build/win64/benchmarks/peer_benchmark.exe "$sample" "$out/Setup-NSIS.exe" 'C:\' "$rounds" "$mib" \
  | tr -d '\r' || status=$?

size() { stat -c %s "$1"; }
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }
x86_64-w64-mingw32-strip -o "$out/Install-stripped.exe" "$install_exe"
ours=$(size "$install_exe") ours_stripped=$(size "$out/Install-stripped.exe") peer=$(size "$out/Setup-NSIS.exe")
rm -f "$out/Install-stripped.exe"
# The NSIS installer comes without symbols: its own size is its stripped size (strip would cut off its data).
printf '%-50s %-6s %-26s %-26s %s\n' "Program size" bytes "$ours" "$peer" "$(ratio "$ours" "$peer")"
printf '%-50s %-6s %-26s %-26s %s\n' "Program size, stripped" bytes "$ours_stripped" "$peer" "$(ratio "$ours_stripped" "$peer")"
exit "$status"
