#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and renders with.
# Safe to run again: packages already present are skipped.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libicu-dev icu-devtools libuchardet-dev
  libgtest-dev libgmock-dev libbenchmark-dev time
  libpng-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev
  fonts-ipafont-gothic fonts-noto-cjk fonts-noto-color-emoji
  qt6-base-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n locales
  xvfb xdotool xclip x11-utils imagemagick dbus dbus-x11
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6
  libmecab-dev mecab-ipadic-utf8
  libx11-dev dpkg-dev help2man desktop-file-utils librsvg2-bin clang-format clang-tidy nkf
  clang libclang-rt-14-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# The window's Japanese interface is tested in the ja_JP.UTF-8 locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP\.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
