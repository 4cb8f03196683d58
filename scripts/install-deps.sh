#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Kalender need, when missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format
    qt6-base-dev qt6-base-private-dev libgl-dev libqt6svg6 fonts-dejavu-core fonts-liberation
    libnova-dev libical-dev qt6-translations-l10n xdg-utils
    libgtest-dev libbenchmark-dev python3-icalendar python3-recurring-ical-events calcurse khal
    valgrind xvfb xdotool xclip imagemagick openbox desktop-file-utils dpkg-dev
    poppler-utils dbus linux-perf faketime at-spi2-core python3-pyatspi
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
