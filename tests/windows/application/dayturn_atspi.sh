#!/usr/bin/env bash
# Runs dayturn_atspi.py where its tools are at hand: Xvfb, dbus-daemon, at-spi2-core's bus
# launcher, libfaketime and a Python 3 with pyatspi (Debian python3-pyatspi, which the pyenv or
# virtualenv Python first on PATH may lack). A missing tool skips the test (status 77) and says
# which; everything else is the test's own.
# Usage: dayturn_atspi.sh KALENDER
set -eu
skip() {
    echo "SKIP: $1 is missing (scripts/install-deps.sh installs it)" >&2
    exit 77
}
command -v Xvfb >/dev/null || skip "Xvfb (Debian package xvfb)"
command -v dbus-daemon >/dev/null || skip "dbus-daemon (Debian package dbus)"
command -v dbus-send >/dev/null || skip "dbus-send (Debian package dbus)"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher (Debian package at-spi2-core)"
library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)
[ -n "$library" ] || skip "libfaketime (Debian package faketime)"
python=""
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || skip "a Python 3 with pyatspi (Debian package python3-pyatspi)"
# A sanitized build wants its runtime first among the preloaded libraries.
asan=$(ldd "$1" | awk '/libasan/ { print $3 }')
[ -n "$asan" ] && library=$asan:$library
exec "$python" "$(dirname "$0")/dayturn_atspi.py" "$1" "$library" "$launcher"
