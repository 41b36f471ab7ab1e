#!/usr/bin/env bash
# Makes a throwaway self-signed code-signing certificate for the tests, with openssl:
#   tools/make-test-certificate.sh <folder>
# leaves in <folder>: signing.pfx (certificate and key, PKCS#12), signing.password (its random password)
# and signing.pem (the certificate alone, which `osslsigncode verify -CAfile` trusts). Nothing of it is
# ever trusted by Windows: it only shows that the build signs and that the signed program still works.
set -euo pipefail
out=$1
mkdir -p "$out"
chmod 700 "$out"
password=$(openssl rand -hex 16)
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 30 \
  -subj "/CN=Ordalin test signing (throwaway)" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout "$out/signing.key" -out "$out/signing.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$out/signing.key" -in "$out/signing.pem" -out "$out/signing.pfx" \
  -passout "pass:$password"
printf '%s' "$password" > "$out/signing.password"
rm -f "$out/signing.key"
echo "$out/signing.pfx"
