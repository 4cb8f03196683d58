#!/usr/bin/env bash
# The help text, the README and the manual page explain the marks on the sheet and name every
# command panel by its letter and every option of --help; the line-end rule is the same
# everywhere.
# Usage: check_documents.sh SOURCE_DIR PROGRAM
set -u
source_dir=$1
program=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/script-checks.sh"

info=$(iconv -f WINDOWS-1252 -t UTF-8 "$source_dir/data/INFO.TXT" | tr -d '\r')
readme=$(cat "$source_dir/README.md")
manual=$(cat "$source_dir/desktop/kalender.1")

for mark in "rote Fläche" "gelbe Fläche" "weiße Fläche" "farbige Zahl"; do
    grep -q "$mark" <<<"$info" || fail "INFO.TXT does not explain the $mark"
    grep -q "^\.B $mark$" <<<"$manual" || fail "the manual page does not explain the $mark"
done
for mark in "red fill" "yellow fill" "white fill" "coloured number"; do
    grep -q "$mark" <<<"$readme" || fail "README.md does not explain the $mark"
done
grep -q "Birthday\|birthday" <<<"$(grep 'yellow fill' <<<"$readme")" ||
    fail "README.md: the yellow fill is not the birthday"

for letter in C B '<' i '?' E D F; do
    grep -qF "  $letter      " <<<"$info" || fail "INFO.TXT does not name the command $letter"
    grep -qF "\`$letter\`" <<<"$readme" || fail "README.md does not name the command $letter"
    grep -qxF ".B $letter" <<<"$manual" || fail "the manual page does not name the command $letter"
done
for letter in G T; do
    grep -qF "  $letter      " <<<"$info" && fail "INFO.TXT names $letter as a command of its own"
done

grep -qi "heute ist hervorgehoben\|ist hervorgehoben" <<<"$info" &&
    fail "INFO.TXT still says that today is highlighted"
grep -q 'Klick auf "<" ist der heutige Tag gewählt' <<<"$(tr '\n' ' ' <<<"$info" | tr -s ' ')" ||
    fail "INFO.TXT does not say that today is selected at start and by <"

# Every list of --print and of the print menu is named for users.
for list in termine geburtstage astro feiertage monatsblatt; do
    grep -q -- "--print.*$list" <<<"$info" || fail "INFO.TXT does not show --print $list"
    grep -q -- "--print.*$list" <<<"$readme" || fail "README.md does not name --print $list"
    grep -q "$list" <<<"$manual" || fail "the manual page does not name --print $list"
done
for list in Feiertagsliste Monatsblatt; do
    for text in "$info" "$readme" "$manual"; do
        grep -q "$list" <<<"$text" || fail "a document does not name the print menu's $list"
    done
done

# Every option that --help lists is named in each document (the manual page writes "\-\-").
options=$(QT_QPA_PLATFORM=offscreen "$program" --help | grep -oE '^  (-[a-z], )?--[a-z-]+' |
    grep -oE -- '--[a-z-]+')
[ "$(wc -w <<<"$options")" -ge 15 ] || fail "--help lists only these options: $options"
for option in $options; do
    grep -qE -- "$option\b" <<<"$info" || fail "INFO.TXT does not name $option"
    grep -qE -- "$option\b" <<<"$readme" || fail "README.md does not name $option"
    grep -qE -- "$option\b" <<<"${manual//\\-/-}" || fail "the manual page does not name $option"
done

# So is every environment variable it names.
variables=$(QT_QPA_PLATFORM=offscreen "$program" --help | grep -oE '\bKALENDER_[A-Z_]+' | sort -u)
for variable in $variables; do
    for text in "$info" "$readme" "$manual"; do
        grep -q "$variable" <<<"$text" || fail "a document does not name $variable"
    done
done

grep -q "CR LF, CR or LF" <<<"$readme" || fail "README.md does not give the line ends"
grep -q "CR LF, CR oder LF" <<<"$manual" || fail "the manual page does not give the line ends"
grep -q "Zeilenenden CR LF\.$" <<<"$manual" && fail "the manual page still says CR LF only"

[ "$failures" -eq 0 ] || exit 1
echo "documents OK"
