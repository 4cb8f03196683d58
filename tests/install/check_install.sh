#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the layout a desktop expects.
# Usage: check_install.sh CMAKE BUILD_DIR SCRATCH_DIR
set -u

cmake_command=$1
build_dir=$2
scratch=$3
prefix=$scratch/prefix
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

expect_file() {
    [ -f "$prefix/$1" ] || fail "missing $1"
}

expect_line() { # FILE REGEX
    grep -Eq "$2" "$prefix/$1" || fail "$1 has no line matching $2"
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cmake_command" --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

[ -x "$prefix/bin/kalender" ] || fail "bin/kalender is missing or not executable"
# The installed program finds Qt where the system keeps it, without a search path of its own.
if readelf -d "$prefix/bin/kalender" | grep -Eq 'RUNPATH|RPATH'; then
    fail "bin/kalender has a search path: $(readelf -d "$prefix/bin/kalender" | grep -E 'RUNPATH|RPATH')"
fi
# The windows live in a library of their own, loaded when a window opens.
windows_library=$(find "$prefix/lib" -path '*/kalender/kalender_windows.so' 2>/dev/null | head -n 1)
[ -n "$windows_library" ] || fail "no <libdir>/kalender/kalender_windows.so"
for part in kalender_notifier kalender_ics kalender_astronomy; do
    [ -f "$(dirname "${windows_library:-/none}")/$part.so" ] ||
        fail "no $part.so beside the windows library"
done

desktop=share/applications/kalender.desktop
expect_file "$desktop"
expect_line "$desktop" '^Name=Kalender$'
expect_line "$desktop" '^Exec=kalender$'
expect_line "$desktop" '^Icon=kalender$'
expect_line "$desktop" '^Terminal=false$'
expect_line "$desktop" '^Categories=(.*;)?Office;Calendar;'
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate $desktop"
else
    echo "skip: desktop-file-validate is not installed"
fi

autostart=etc/xdg/autostart/kalender-erinnerung.desktop
expect_file "$autostart"
expect_line "$autostart" '^Type=Application$'
expect_line "$autostart" '^Exec=kalender --erinnern$'
expect_line "$autostart" '^Name=Kalender-Erinnerung$'
expect_line "$autostart" '^Comment=Meldet .*Termine'
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/$autostart" || fail "desktop-file-validate $autostart"
fi
# For the prefix /usr (the .deb) the entry goes to /etc/xdg/autostart, not /usr/etc.
staged=$scratch/staged
if DESTDIR=$staged "$cmake_command" --install "$build_dir" --prefix /usr >"$scratch/staged.log" 2>&1; then
    [ -f "$staged/etc/xdg/autostart/kalender-erinnerung.desktop" ] ||
        fail "prefix /usr: no /etc/xdg/autostart/kalender-erinnerung.desktop"
    [ ! -e "$staged/usr/etc" ] || fail "prefix /usr: something was installed into /usr/etc"
    [ -x "$staged/usr/bin/kalender" ] || fail "prefix /usr: no /usr/bin/kalender"
else
    cat "$scratch/staged.log"
    fail "DESTDIR install with prefix /usr"
fi

icon=share/icons/hicolor/scalable/apps/kalender.svg
expect_file "$icon"
expect_line "$icon" '<svg '
if command -v xmllint >/dev/null; then
    xmllint --noout "$prefix/$icon" || fail "$icon is not well-formed XML"
fi

manual=share/man/man1/kalender.1
expect_file "$manual"
expect_line "$manual" '^\.TH KALENDER 1 '
for word in --data-dir --date --time --list --today-only --notify --erinnern --month --check --where \
    --help --version kalender-erinnerung.desktop KALENDER_DATA_DIR KALENDER_VIEWER \
    KALENDER_EDITOR XDG_DATA_HOME; do
    grep -q -- "$(printf '%s' "$word" | sed 's/-/\\\\-/g')" "$prefix/$manual" ||
        fail "$manual does not mention $word"
done
# Its paths are those of this installation, whatever the prefix.
grep -q -- "$prefix/share/kalender/sample" "$prefix/$manual" ||
    fail "$manual does not name the installed samples $prefix/share/kalender/sample"
! grep -q '@[A-Z_]*@' "$prefix/$manual" || fail "$manual keeps an unfilled @VARIABLE@"
[ -z "$windows_library" ] || grep -q -- "$windows_library" "$prefix/$manual" ||
    fail "$manual does not name the installed $windows_library"
grep -q 'CR LF, CR oder LF' "$prefix/$manual" || fail "$manual does not give the line ends"
if command -v groff >/dev/null; then
    # A line that holds one of this installation's paths cannot always be filled to the margin:
    # how long the path is depends on where the test installs, so that warning alone is left out.
    warnings=$(LC_ALL=C.UTF-8 groff -k -man -ww -z "$prefix/$manual" 2>&1 |
        grep -v 'warning: cannot adjust line')
    [ -z "$warnings" ] || fail "groff warns about $manual: $warnings"
fi

for file in SETTING.TXT CALENDAR.TXT BIRTHDAY.TXT XTRADATE.TXT INFO.TXT; do
    expect_file "share/kalender/sample/$file"
done

# The installed program runs, away from the build tree and its data.
export QT_QPA_PLATFORM=offscreen
export HOME=$scratch/home
unset XDG_DATA_HOME KALENDER_DATA_DIR
mkdir -p "$HOME"
version=$(cd "$scratch" && "$prefix/bin/kalender" --version 2>&1) || fail "kalender --version: $version"
case $version in
*"Version 4.00, 08.08.1999"*) ;;
*) fail "kalender --version printed: $version" ;;
esac
listing=$(cd "$scratch" && "$prefix/bin/kalender" --list --date 01.01.2000 \
    --data-dir "$prefix/share/kalender/sample" 2>&1) || fail "kalender --list on the samples: $listing"
[ -n "$listing" ] || fail "kalender --list on the samples printed nothing"
# --ics and --print astro find their libraries in the installation.
calendar=$(cd "$scratch" && "$prefix/bin/kalender" --ics --date 01.01.2000 \
    --data-dir "$prefix/share/kalender/sample" 2>&1) || fail "kalender --ics on the samples: $calendar"
case $calendar in
BEGIN:VCALENDAR*) ;;
*) fail "kalender --ics on the samples printed: $(echo "$calendar" | head -n 3)" ;;
esac
almanac=$(cd "$scratch" && "$prefix/bin/kalender" --print astro --print-month 03.2000 \
    --data-dir "$prefix/share/kalender/sample" 2>&1) || fail "kalender --print astro: $almanac"
echo "$almanac" | grep -q "Frühlingsanfang" ||
    fail "kalender --print astro on the samples printed: $(echo "$almanac" | head -n 3)"

# The installed program finds its windows library: the windows start (and are ended after a
# moment) instead of the message that the library cannot be loaded.
if [ -n "$windows_library" ]; then
    LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" timeout 2 "$prefix/bin/kalender" \
        --data-dir "$prefix/share/kalender/sample" >"$scratch/windows.log" 2>&1
    status=$?
    [ "$status" -eq 124 ] || fail "the installed windows ended with status $status: $(cat "$scratch/windows.log")"
    grep -q "file=$windows_library" "$scratch"/ld.* || fail "the installed program did not load $windows_library"
    rm -f "$scratch"/ld.*
fi

# On a fresh account the headless modes only read: none of them creates the per-user directory,
# and --where says that it does not exist yet.
user_dir=$HOME/.local/share/kalender
for mode in --where --list "--month 12.2026" --check; do
    # shellcheck disable=SC2086
    output=$(cd "$scratch" && "$prefix/bin/kalender" $mode 2>&1)
    [ ! -e "$HOME/.local" ] || fail "kalender $mode created $HOME/.local"
    if [ "$mode" = --where ]; then
        case $output in
        "$user_dir"$'\n'*"existiert noch nicht"*) ;;
        *) fail "kalender --where does not say that $user_dir does not exist yet: $output" ;;
        esac
    fi
done

# The installed program finds the Länder's holidays in its installation and names them.
(cd "$scratch" && "$prefix/bin/kalender" --where) | grep -qxF "Feiertage der Bundesländer: $prefix/share/kalender/feiertage" ||
    fail "kalender --where does not name $prefix/share/kalender/feiertage"
[ "$(ls "$prefix/share/kalender/feiertage" | wc -l)" -eq 16 ] ||
    fail "the installation holds not the 16 files of the Länder's holidays"
land_dir=$scratch/land-data
mkdir -p "$land_dir"
printf 'ShowBoth\r\n1\r\nBundesland: HE\r\n' >"$land_dir/SETTING.TXT"
: >"$land_dir/XTRADATE.TXT"
"$prefix/bin/kalender" --data-dir "$land_dir" --date 01.01.2030 --print feiertage |
    grep -q "Fronleichnam" || fail "the installed program does not read the holidays of Hessen"

# Only a start of the windows fills it from the samples. The windows run until they are ended.
(cd "$scratch" && timeout 2 "$prefix/bin/kalender" >/dev/null 2>&1)
for file in SETTING.TXT CALENDAR.TXT BIRTHDAY.TXT XTRADATE.TXT INFO.TXT; do
    cmp -s "$prefix/share/kalender/sample/$file" "$user_dir/$file" ||
        fail "the first start of the windows did not copy $file into the per-user directory"
done

# A per-user directory left empty (the samples were missing then) is filled at the next start
# of the windows; a file the user keeps there is never overwritten.
rm -f "$user_dir"/*.TXT
(cd "$scratch" && "$prefix/bin/kalender" --where | grep -q "noch leer") ||
    fail "kalender --where does not say that the per-user directory is empty"
(cd "$scratch" && timeout 2 "$prefix/bin/kalender" >/dev/null 2>&1)
cmp -s "$prefix/share/kalender/sample/CALENDAR.TXT" "$user_dir/CALENDAR.TXT" ||
    fail "the next start of the windows did not fill the empty per-user directory"
printf 'ShowCalendar\r\n2\r\n' >"$user_dir/SETTING.TXT"
rm -f "$user_dir/BIRTHDAY.TXT"
(cd "$scratch" && timeout 2 "$prefix/bin/kalender" >/dev/null 2>&1)
[ "$(cat "$user_dir/SETTING.TXT")" = $'ShowCalendar\r\n2\r' ] ||
    fail "a start of the windows overwrote the user's SETTING.TXT"
[ ! -e "$user_dir/BIRTHDAY.TXT" ] || fail "a start of the windows brought back a deleted file"

if [ "$failures" -ne 0 ]; then
    echo "$failures install layout check(s) failed"
    exit 1
fi
echo "install layout OK"
