#!/usr/bin/env bash
# Signs Windows programs, libraries and Windows Installer packages in place (Authenticode, SHA-256) with
# Debian's osslsigncode, when the build is given a certificate through the environment:
#   HOLTER_SIGN_PFX        the code-signing certificate with its private key, a PKCS#12 (.pfx) file
#   HOLTER_SIGN_PASSWORD   its password (handed to osslsigncode in a private file, never on a command line)
#   HOLTER_SIGN_TIMESTAMP  optional: an RFC 3161 time-stamp server's address, so that the signature stays
#                          valid after the certificate has expired
# Without HOLTER_SIGN_PFX it signs nothing and says so (once a call; --quiet: not at all).
#   tools/sign.sh [--quiet] [--description TEXT] FILE...
# A file signed before (a package rebuilt around a program signed earlier) gets its old signature replaced.
set -euo pipefail
quiet=0
description="Ордалин"
while [ $# -gt 0 ]; do
  case $1 in
    --quiet) quiet=1; shift ;;
    --description) description=$2; shift 2 ;;
    *) break ;;
  esac
done

if [ -z "${HOLTER_SIGN_PFX:-}" ]; then
  [ "$quiet" = 1 ] || echo "Not signed (no certificate: set HOLTER_SIGN_PFX and HOLTER_SIGN_PASSWORD to sign): $*" >&2
  exit 0
fi
[ -f "$HOLTER_SIGN_PFX" ] || { echo "sign.sh: HOLTER_SIGN_PFX names no file: $HOLTER_SIGN_PFX" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "sign.sh: osslsigncode is missing (tools/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
printf '%s' "${HOLTER_SIGN_PASSWORD:-}" > "$work/password"

for file in "$@"; do
  unsigned="$work/unsigned"
  # osslsigncode will not sign over a signature: take the old one off first.
  if osslsigncode remove-signature -in "$file" -out "$unsigned" >/dev/null 2>&1; then :; else cp "$file" "$unsigned"; fi
  options=(-pkcs12 "$HOLTER_SIGN_PFX" -readpass "$work/password" -h sha256 -n "$description")
  [ -z "${HOLTER_SIGN_TIMESTAMP:-}" ] || options+=(-ts "$HOLTER_SIGN_TIMESTAMP")
  if ! osslsigncode sign "${options[@]}" -in "$unsigned" -out "$work/signed" > "$work/output" 2>&1; then
    cat "$work/output" >&2
    echo "sign.sh: could not sign $file" >&2
    exit 1
  fi
  # In place at once: whoever reads the file meanwhile sees the old one or the signed one, never half.
  cp "$work/signed" "$file.signing"
  chmod --reference="$file" "$file.signing"
  mv -f "$file.signing" "$file"
  rm -f "$unsigned" "$work/signed"
  echo "Signed: $file"
done
