#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the installer need.
# Idempotent: asks apt only for what is missing. Needs root (or sudo) on a Debian machine.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest             # native build and unit tests
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools  # the Windows build
  wine wine64 xvfb xdotool                     # running the Windows programs and their windows
  imagemagick liblnk-utils fonts-liberation    # artwork and screenshots, shortcut read-back, stand-in fonts
  wixl msitools osslsigncode openssl           # the Windows Installer package, its read-back, signing
  clang libclang-rt-14-dev                     # libFuzzer targets
  locales                                      # the Russian locale that the Wine sessions run in
  nsis                                         # the peer benchmark's standard installer (makensis)
)

ensure_russian_locale() {
  locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' && return 0
  $sudo sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
ensure_russian_locale
