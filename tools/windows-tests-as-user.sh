#!/usr/bin/env bash
# Runs the Windows-side tests whose outcome depends on file rights as an ordinary Unix user.
# Wine run by the superuser creates and copies over read-only files, which Windows refuses; Wine run by an
# ordinary user refuses them as Windows does, so these tests assert the real rule only here.
#   tools/windows-tests-as-user.sh <win64 build folder>
# Needs root (it creates the user "holter-test" once and runs the tests as that user).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
user=holter-test
filter='CopyOneFile.*:CopyFolderTree.*:SetReadOnly.*:ReleaseInfo.*:CreateNSIFiles.*:IniEditorFile.*:UninstallFileTree.*:CopyKeepingOld.*'

if [ "$(id -u)" -ne 0 ]; then
  # Already an ordinary user: the ordinary run has asserted these rules.
  echo "Not root: nothing to add to the ordinary run."
  exit 0
fi
id -u "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"

# The user may not be able to enter the build tree, so the test binary, its fixtures and the session
# scripts are staged in a folder of their own, laid out as in the build tree.
stage=$(mktemp -d /tmp/holter-user-tests.XXXXXX)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/build/tests/windows" "$stage/build/fixtures" "$stage/tools" "$stage/session"
cp "$build/tests/windows/windows_tests.exe" "$stage/build/tests/windows/"
cp "$build"/fixtures/*.exe "$stage/build/fixtures/"
cp "$repo/tools/with-wine.sh" "$stage/tools/"
chmod -R a+rX "$stage"
chown -R "$user" "$stage/session"

cd "$stage"
runuser -u "$user" -- env -u DISPLAY HOLTER_WINE_ROOT="$stage/session" \
  "$stage/tools/with-wine.sh" wine "$stage/build/tests/windows/windows_tests.exe" --gtest_filter="$filter"
