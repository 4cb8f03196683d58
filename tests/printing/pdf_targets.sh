#!/usr/bin/env bash
# --pdf writes only where it replaces nothing but a regular file of one name: a FIFO, a device, a
# directory, a hard link and a link to any of them are left as they are, with a message and
# status 2; a regular file keeps its permissions (and owner), and a write that fails leaves the
# old file whole. Usage: pdf_targets.sh PROGRAM SAMPLE_DIR SCRATCH_DIR
set -u
program=$1
sample=$2
work=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
pdf() { timeout 60 "$program" --data-dir "$sample" --date 20.12.2026 --print termine --pdf "$@"; }

# Paths that must be left alone: name | how it is made
refused=(
    "fifo|mkfifo fifo"
    "directory|mkdir directory"
    "hard_link|echo alt >linked && ln linked hard_link"
    "link_to_fifo|mkfifo other_fifo && ln -s other_fifo link_to_fifo"
    "link_to_device|ln -s /dev/null link_to_device"
    "dangling_link|ln -s nowhere dangling_link"
)
for entry in "${refused[@]}"; do
    IFS='|' read -r name make <<<"$entry"
    eval "$make"
    before=$(ls -lL --time-style=+%s "$name" 2>/dev/null; [ -f "$name" ] && md5sum <"$name")
    message=$(pdf "$name" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "$name: status $status, expected 2"
    case $message in
    *"Die PDF-Datei kann nicht geschrieben werden: $name"*) ;;
    *) fail "$name: no message: $message" ;;
    esac
    after=$(ls -lL --time-style=+%s "$name" 2>/dev/null; [ -f "$name" ] && md5sum <"$name")
    [ "$before" = "$after" ] || fail "$name was changed"
done
[ "$(cat linked)" = alt ] || fail "the other name of the hard link was changed"
[ -c /dev/null ] || fail "/dev/null is no device any more"
ls -A | grep -q '^\..*XXXXXX\|^\.[a-z_]*\.' && fail "a temporary file was left: $(ls -A)"

# A new file, and a regular file that keeps its permissions, also behind a link.
pdf new.pdf 2>/dev/null || fail "new.pdf not written"
head -c 5 new.pdf | grep -q '%PDF-' || fail "new.pdf is no PDF"
echo alt >kept.pdf
chmod 640 kept.pdf
ln -s kept.pdf link.pdf
for name in kept.pdf link.pdf; do
    pdf "$name" 2>/dev/null || fail "$name not written"
    head -c 5 kept.pdf | grep -q '%PDF-' || fail "$name: kept.pdf is no PDF"
    [ "$(stat -c %a kept.pdf)" = 640 ] || fail "$name: kept.pdf has mode $(stat -c %a kept.pdf)"
    [ -L link.pdf ] || fail "$name: the link was replaced"
done

# Another user's file stays theirs (only root can make one).
if [ "$(id -u)" -eq 0 ]; then
    echo alt >theirs.pdf
    chown 65534:65534 theirs.pdf
    pdf theirs.pdf 2>/dev/null || fail "theirs.pdf not written"
    [ "$(stat -c %u:%g theirs.pdf)" = 65534:65534 ] ||
        fail "theirs.pdf now belongs to $(stat -c %u:%g theirs.pdf)"
fi

# A write that fails (the file size limit, SIGXFSZ at its default as a shell leaves it) is named
# and leaves the old file whole and no temporary file.
echo alt >small.pdf
message=$(trap - XFSZ; ulimit -f 8; pdf small.pdf 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "a failed write: status $status, expected 2: $message"
case $message in
*"Die PDF-Datei kann nicht geschrieben werden: small.pdf: die Datei wird zu groß"*) ;;
*) fail "a failed write names no reason: $message" ;;
esac
[ "$(cat small.pdf)" = alt ] || fail "a failed write changed the old file"
[ "$(ls -A | grep -c '^\.small')" -eq 0 ] || fail "a failed write left its temporary file"

# Another user's link in a directory such as /tmp (sticky, writable by all) is not followed, as
# the kernel's fs.protected_symlinks would not: the file it points at stays as it is. Only root
# can make a link of another user here.
if [ "$(id -u)" -eq 0 ]; then
    mkdir -m 1777 sticky
    echo kostbar >precious.txt
    ln -s "$PWD/precious.txt" sticky/report.pdf
    chown -h 65534:65534 sticky/report.pdf
    message=$(pdf sticky/report.pdf 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "another user's link: status $status, expected 2"
    case $message in
    *"Die PDF-Datei kann nicht geschrieben werden: sticky/report.pdf: die symbolische Verknüpfung sticky/report.pdf gehört einem anderen Benutzer"*) ;;
    *) fail "another user's link is not named: $message" ;;
    esac
    [ "$(cat precious.txt)" = kostbar ] || fail "the file behind another user's link was replaced"
    [ -L sticky/report.pdf ] || fail "another user's link was replaced"

    # The same with two users, as on a shared /tmp: the directory belongs to a third one, root
    # plants the link, nobody (65534) writes the PDF, and nobody's file behind the link stays.
    if command -v setpriv >/dev/null; then
        mkdir -m 1777 shared && chown 12345 shared
        mkdir home_b && echo kostbar >home_b/precious.txt && chown -R 65534:65534 home_b
        ln -s "$PWD/home_b/precious.txt" shared/report.pdf
        message=$(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$PWD/home_b" \
            timeout 60 "$program" --data-dir "$sample" --date 20.12.2026 --print termine \
            --pdf shared/report.pdf 2>&1 >/dev/null)
        status=$?
        [ $status -eq 2 ] || fail "nobody through root's link: status $status, expected 2: $message"
        case $message in
        *"die symbolische Verknüpfung shared/report.pdf gehört einem anderen Benutzer"*) ;;
        *) fail "nobody through root's link: the link is not named: $message" ;;
        esac
        [ "$(cat home_b/precious.txt)" = kostbar ] || fail "nobody's file behind root's link was replaced"
    else
        echo "SKIP: two users need setpriv"
    fi
else
    echo "SKIP: another user's link needs root"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PDF targets OK"
