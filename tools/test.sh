#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests of the core (with AddressSanitizer and
# UBSan), the Windows-side tests and the end-to-end drivers under Wine (in a private Xvfb display and Wine
# prefix), the Windows Installer package and the signatures, the 32-bit build, and a short run of each
# fuzz target. Ends with one summary line.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
tools/setup.sh || { echo "Setting up the build machine failed"; exit 1; }

failures=()
passed=0
failed=0
logs="$repo/build/test-logs"
mkdir -p "$logs"

step() {  # step NAME COMMAND...: runs one stage, keeps its output in build/test-logs/NAME.log
  local name=$1
  shift
  echo "== $name"
  if "$@" > "$logs/$name.log" 2>&1; then
    tail -n 3 "$logs/$name.log"
    return 0
  fi
  # What each failed check said (GoogleTest prints it when ctest runs with --output-on-failure; programs run
  # directly under Wine end their lines with CR LF), then the end.
  grep -E -A 12 $': Failure\r?$' "$logs/$name.log" | head -n 200
  tail -n 40 "$logs/$name.log"
  failures+=("$name")
  return 1
}

count_ctest() {  # adds the counts of a ctest log's closing line to the totals
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -n 1)
  [ -n "$line" ] || return 0
  local total bad
  bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<< "$line")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<< "$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

count_plain() {  # adds the counts of a log's closing "N passed, N failed" line to the totals
  local line
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$1" | tail -n 1)
  [ -n "$line" ] || return 0
  passed=$((passed + $(cut -d' ' -f1 <<< "$line")))
  failed=$((failed + $(cut -d' ' -f3 <<< "$line")))
}

count_gtest() {  # adds the counts of a GoogleTest log's closing lines to the totals
  local good bad
  good=$(grep -E '^\[  PASSED  \] [0-9]+ test' "$1" | tail -n 1 | sed -E 's/.* ([0-9]+) test.*/\1/')
  bad=$(grep -E '^ *[0-9]+ FAILED TESTS?$' "$1" | tail -n 1 | sed -E 's/^ *([0-9]+) .*/\1/')
  passed=$((passed + ${good:-0}))
  failed=$((failed + ${bad:-0}))
}

# The tests of full disks copy and save onto a small volume that fills up: a tmpfs of 4 MiB, which only the
# superuser can mount. Without it those tests are skipped and say so.
small_volume=""
if [ "$(id -u)" -eq 0 ]; then
  small_volume="$repo/build/small-volume"
  mkdir -p "$small_volume"
  if ! mountpoint -q "$small_volume" && ! mount -t tmpfs -o size=4m,mode=0777 holter-small-volume "$small_volume"; then
    echo "Cannot mount the small volume: the tests of full disks will be skipped"
    small_volume=""
  fi
fi
unmount_small_volume() {
  [ -n "$small_volume" ] && umount "$small_volume" 2>/dev/null
  return 0
}
trap unmount_small_volume EXIT

jobs=$(nproc)
if step native-build bash -c "cmake --preset native && cmake --build --preset native -j $jobs"; then
  step native-tests ctest --preset native -j "$jobs" --output-on-failure
  count_ctest "$logs/native-tests.log"
fi

# Signing: the win64 build signs Install.exe, the package's library and the package (tools/sign.sh) with a
# throwaway certificate made here, unless the caller gives one, so that every test below runs the signed
# program; the package stage verifies the signatures. The package's build step, which signs, runs again.
signing_certificate=""
if [ -z "${HOLTER_SIGN_PFX:-}" ]; then
  tools/make-test-certificate.sh "$repo/build/test-certificate" >/dev/null
  HOLTER_SIGN_PFX="$repo/build/test-certificate/signing.pfx"
  HOLTER_SIGN_PASSWORD=$(cat "$repo/build/test-certificate/signing.password")
  export HOLTER_SIGN_PFX HOLTER_SIGN_PASSWORD
  signing_certificate="$repo/build/test-certificate/signing.pem"
fi
rm -f build/win64/Ordalin.msi

if step win64-build bash -c "cmake --preset win64 && cmake --build --preset win64 -j $jobs"; then
  # The program must start on every Windows it names, down to Windows 7 without updates.
  step win64-imports tools/check-imports.sh build/win64/Install.exe
  step windows-tests env HOLTER_SMALL_VOLUME="$small_volume" tools/with-wine.sh ctest --preset win64 -j 2 --timeout 300 --output-on-failure
  count_ctest "$logs/windows-tests.log"
  # Read-only files: as the superuser Wine writes over them, as an ordinary user it refuses like Windows.
  step windows-tests-as-user tools/windows-tests-as-user.sh build/win64
  count_gtest "$logs/windows-tests-as-user.log"
fi

# The Windows Installer package read back with msiinfo, and the signatures verified with osslsigncode (its
# installation under Wine's msiexec is the end-to-end test e2e.package_e2e above).
if [ -f build/win64/Ordalin.msi ]; then
  step package tools/check-package.sh build/win64 "$signing_certificate"
  count_plain "$logs/package.log"
fi

step win32-build bash -c "cmake --preset win32 && cmake --build --preset win32 -j $jobs"

if [ -f tests/fuzz/CMakeLists.txt ]; then
  if step fuzz-build bash -c "cmake --preset fuzz && cmake --build --preset fuzz -j $jobs"; then
    step fuzz-run tools/run-fuzzers.sh build/fuzz 20
  fi
fi

echo
if [ ${#failures[@]} -ne 0 ]; then
  echo "Failed stages: ${failures[*]} (logs in build/test-logs)"
  # A stage that failed without a test count (a build, a fuzz run) counts as one failure.
  [ "$failed" -eq 0 ] && failed=${#failures[@]}
  echo "$passed passed, $failed failed"
  exit 1
fi
echo "$passed passed, $failed failed"
