#!/usr/bin/env bash
# Checks what the 64-bit build made for deployment, from outside, with tools nobody here wrote:
#  - the signatures of Install.exe, the custom actions' library and Ordalin.msi, with osslsigncode verify
#    against the certificate given (a copy with one byte changed must fail);
#  - the package read back with msiinfo (Debian's msitools): its properties, its upgrade code and upgrade
#    rows, its custom actions and where they run, its launch condition, its code page.
#   tools/check-package.sh <build folder> [certificate.pem]
# Without a certificate the signatures are not checked, and it says so. Ends with "N passed, N failed".
set -uo pipefail
build=$1
certificate=${2:-}
install_exe="$build/Install.exe"
actions="$build/package/package_actions.dll"
package="$build/Ordalin.msi"
passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then
    echo "ok   $what"
    passed=$((passed + 1))
  else
    echo "FAIL $what"
    failed=$((failed + 1))
  fi
}
same() { [ "$1" = "$2" ] || { echo "     got \"$1\", expected \"$2\"" >&2; return 1; }; }

for file in "$install_exe" "$actions" "$package"; do
  check "$(basename "$file") is built" test -s "$file"
done

# ---- Signatures
if [ -n "$certificate" ]; then
  for file in "$install_exe" "$actions" "$package"; do
    check "$(basename "$file") carries a signature that osslsigncode verifies" \
      osslsigncode verify -CAfile "$certificate" -in "$file"
  done
  tampered=$(mktemp)
  cp "$install_exe" "$tampered"
  # One byte of the program's code changed after signing: the signature no longer matches.
  printf '\x90' | dd of="$tampered" bs=1 seek=4096 conv=notrunc status=none
  check "a signed Install.exe changed afterwards fails the verification" \
    bash -c '! osslsigncode verify -CAfile "$1" -in "$2"' _ "$certificate" "$tampered"
  rm -f "$tampered"
else
  echo "     (no certificate given: the signatures are not checked)"
fi

# ---- The package read back
property() { msiinfo export "$package" Property | tr -d '\r' | sed -n "s/^$1\t//p"; }
table() { msiinfo export "$package" "$1" | tr -d '\r' | tail -n +4; }
# The version resource of Install.exe, as the installer reports it in its log.
offset=$(LC_ALL=C grep -obUaP '\xBD\x04\xEF\xFE\x00\x00\x01\x00' "$install_exe" | head -n 1 | cut -d: -f1)
read -r minor major revision build_number < <(od -An -tu2 -j $((offset + 8)) -N 8 "$install_exe")
version="$major.$minor.$build_number.$revision"

check "ProductName is the suite's name" same "$(property ProductName)" "Ордалин"
check "ProductVersion is Install.exe's version resource ($version)" same "$(property ProductVersion)" "$version"
check "the upgrade code is the suite's own" same "$(property UpgradeCode)" "{FB5D21EF-06CF-431E-A38B-2E8104CD1CF1}"
check "the package installs for the whole computer (ALLUSERS=1)" same "$(property ALLUSERS)" "1"
check "the package's own entry stays out of the programs list (ARPSYSTEMCOMPONENT=1)" same "$(property ARPSYSTEMCOMPONENT)" "1"
check "a restart needed ends with 3010 and never restarts the computer (REBOOT=ReallySuppress)" \
  same "$(property REBOOT)" "ReallySuppress"
check "INSTALLDIR, NODRIVER and LARGEFONTS are secure properties" \
  same "$(property SecureCustomProperties)" "OLDERPACKAGEFOUND;NEWERPACKAGEFOUND;INSTALLDIR;NODRIVER;LARGEFONTS"
check "the database's code page is 1251" \
  same "$(msiinfo export "$package" _ForceCodepage | tr -d '\r\0' | grep ForceCodepage)" $'1251\t_ForceCodepage'
check "older and equal versions are replaced, newer ones detected" same "$(table Upgrade | sort)" \
  "$(printf '{FB5D21EF-06CF-431E-A38B-2E8104CD1CF1}\t0.0.0\t%s\t\t768\t\tOLDERPACKAGEFOUND\n{FB5D21EF-06CF-431E-A38B-2E8104CD1CF1}\t%s\t\t\t2\t\tNEWERPACKAGEFOUND' "$version" "$version")"
check "a newer package installed refuses this one" same "$(table LaunchCondition | cut -f 1)" "Installed OR NOT NEWERPACKAGEFOUND"

# Custom actions: type 1 (a library in the Binary table) + 1024 (deferred) + 2048 (not impersonated) = 3073.
action() { table CustomAction | awk -F'\t' -v a="$1" '$1 == a { print $2 "\t" $3 "\t" $4 }'; }
check "RunInstaller: the library's RunInstaller, deferred, not impersonated, return checked" \
  same "$(action RunInstaller)" $'3073\tPackageActions\tRunInstaller'
check "RunRemoval: the library's RunRemoval, deferred, not impersonated, return checked" \
  same "$(action RunRemoval)" $'3073\tPackageActions\tRunRemoval'
check "PrepareInstaller hands over the distribution folder and the mapped properties" \
  same "$(msiinfo export "$package" CustomAction | tr -d '\r' | awk '/^PrepareInstaller\t/,/^PRODUCTNAME/')" \
  "$(printf 'PrepareInstaller\t51\tRunInstaller\tSOURCEDIR=[SourceDir]\nINSTALLDIR=[INSTALLDIR]\nNODRIVER=[NODRIVER]\nLARGEFONTS=[LARGEFONTS]\nMSILOG=[MsiLogFileLocation]\nPRODUCTNAME=[ProductName]\t')"
check "the default folder is the folder page's" same "$(action DefaultInstallDir)" $'51\tINSTALLDIR\tC:\\Holter'
check "the library is carried in the package" bash -c 'msiinfo streams "$1" | grep -qx Binary.PackageActions' _ "$package"

sequence() { table InstallExecuteSequence | awk -F'\t' -v a="$1" '$1 == a { print $2 "\t" $3 }'; }
check "the installer runs last in the script, on installation and repair" \
  same "$(sequence RunInstaller)" $'(NOT Installed OR REINSTALL) AND NOT REMOVE~="ALL"\t6501'
check "the removal runs on removal, not when a newer package replaces this one" \
  same "$(sequence RunRemoval)" $'REMOVE~="ALL" AND NOT UPGRADINGPRODUCTCODE\t1503'
check "an older package is removed right after InstallInitialize" same "$(sequence RemoveExistingProducts)" $'\t1501'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
