#!/usr/bin/env bash
# Builds the suite's Windows Installer package from packaging/ordalin.wxs with Debian's wixl:
#   tools/make-package.sh [--newer] <Install.exe> <custom actions library> <package.msi>
# The package's version is Install.exe's version resource (--newer: with its third field raised by one,
# for the tests of an upgrade); the suite's name, the supplier and the default folder are the string table's
# (resources/install.rc, which Install.exe is built from). The package is signed last (tools/sign.sh
# --quiet: the build has said already whether it signs); sign the library before, as the package carries it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
newer=0
if [ "${1:-}" = --newer ]; then newer=1; shift; fi
install_exe=$1
actions=$2
out=$3
for tool in wixl msibuild msiinfo; do
  command -v "$tool" >/dev/null || { echo "make-package.sh: $tool is missing (tools/setup.sh installs wixl and msitools)" >&2; exit 1; }
done

# The version resource's fixed part: its signature 0xFEEF04BD and structure version 1.0, then the file
# version in two little-endian double words, major.minor and build.revision, each double word's low word
# first. (The signature alone also occurs in the program's code.)
offset=$(LC_ALL=C grep -obUaP '\xBD\x04\xEF\xFE\x00\x00\x01\x00' "$install_exe" | head -n 1 | cut -d: -f1)
[ -n "$offset" ] || { echo "make-package.sh: $install_exe has no version resource" >&2; exit 1; }
read -r minor major revision build < <(od -An -tu2 -j $((offset + 8)) -N 8 "$install_exe")
[ "$newer" = 0 ] || build=$((build + 1))
version="$major.$minor.$build.$revision"

# A string of the string table, as install.rc writes it (UTF-8; "" is one quote).
rc_string() {
  local text
  text=$(sed -n "s/^ *$1 \"\(.*\)\" *\$/\1/p" "$repo/resources/install.rc" | head -n 1)
  [ -n "$text" ] || { echo "make-package.sh: string $1 is missing from resources/install.rc" >&2; exit 1; }
  text=${text//\"\"/\"}
  case $text in
    *\"*) echo "make-package.sh: string $1 of resources/install.rc holds a \", which a WiX definition cannot carry (write «»)" >&2
         exit 1 ;;
  esac
  printf '%s' "$text"
}
product=$(rc_string 1)
manufacturer=$(rc_string 22)
folder_name=$(rc_string 0)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$actions" "$work/PackageActions.dll"
# Definitions go in a file of their own: wixl reads the values of -D in the C locale, which has no Cyrillic.
cat > "$work/product.wxi" <<WXI
<?xml version="1.0" encoding="utf-8"?>
<Include>
  <?define Version = "$version" ?>
  <?define ProductName = "$product" ?>
  <?define Manufacturer = "$manufacturer" ?>
  <?define DefaultFolder = "C:\\$folder_name" ?>
  <?define ActionsLibrary = "PackageActions.dll" ?>
</Include>
WXI
# wixl writes the tables' strings in the code page of WINDOWS_LANGUAGE (Russian: 1251) but marks the
# database as neutral; _ForceCodepage then marks it 1251, as Codepage="1251" in the source means.
export WINDOWS_LANGUAGE=ru
(cd "$work" && wixl -a x64 -I "$work" -o package.msi "$repo/packaging/ordalin.wxs")
printf '\r\n\r\n1251\t_ForceCodepage\r\n' > "$work/_ForceCodepage.idt"

# What wixl 0.101 cannot say in the source:
#  - IncludeMaximum: an older package and one of the same version are replaced (WiX's
#    AllowSameVersionUpgrades), rather than installed beside this one;
#  - Secure properties: INSTALLDIR, NODRIVER and LARGEFONTS reach the installation's server side even
#    when an administrator starts msiexec without elevation.
upgrade_code=$(msiinfo export "$work/package.msi" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')
secure=$(msiinfo export "$work/package.msi" Property | tr -d '\r' | sed -n 's/^SecureCustomProperties\t//p')
(cd "$work" && msibuild package.msi -i _ForceCodepage.idt \
   -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'OLDERPACKAGEFOUND'" \
   -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMin\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '0.0.0', '$version', 768, 'OLDERPACKAGEFOUND')" \
   -q "UPDATE \`Property\` SET \`Value\` = '$secure;INSTALLDIR;NODRIVER;LARGEFONTS' WHERE \`Property\` = 'SecureCustomProperties'")

"$repo/tools/sign.sh" --quiet --description "$product" "$work/package.msi" >/dev/null
mv -f "$work/package.msi" "$out"
echo "$out (version $version)"
