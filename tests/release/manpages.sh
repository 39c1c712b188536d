#!/bin/sh
# The manual pages format without a warning, are plain ASCII with roff escapes, give the tmux
# setting, and the English and the Dutch page of each program name the same keys and, for
# bijbel, the same files and messages, among them every message of the launcher. Skipped (77)
# without groff.
#   manpages.sh MANDIR LAUNCHER
set -u
man=$1 launcher=$2
command -v groff >/dev/null 2>&1 || { echo "SKIP: groff is not installed"; exit 77; }
# A page as plain text in long lines, without hyphenation, bold or underlining.
plain() {
    groff -man -Tutf8 -rLL=300n -rHY=0 -P-cbu "$1" 2>/dev/null
}
. "$(dirname "$0")/failures.sh"

for page in man1/tract.1 man1/bijbel.1 nl/man1/tract.1 nl/man1/bijbel.1; do
    [ -f "$man/$page" ] || { bad "$page is missing"; continue; }
    warnings=$(groff -man -Tutf8 -ww -z "$man/$page" 2>&1)
    [ -z "$warnings" ] || bad "$page: $warnings"
    LC_ALL=C grep -q '[^ -~]' "$man/$page" && bad "$page holds bytes other than ASCII; use roff escapes"
    plain "$man/$page" | grep -qF -- "set -sg escape-time 10" ||
        bad "$page does not give the tmux setting"
    # The Bible reader is installed as bijbel: no page may tell the reader to type bible.
    plain "$man/$page" | grep -qw bible && bad "$page names the command bible"
done

# What both languages must say alike: the keys and, for bijbel, the files and the message.
for program in tract bijbel; do
    for page in "man1/$program.1" "nl/man1/$program.1"; do
        text=$(plain "$man/$page")
        case $program in
        tract) words="↑ ↓ ← → Enter Esc I E" ;;
        bijbel) words="↑ ↓ PgUp PgDn Enter Esc G H B I E V meer PSALMEN LUKAS JOHANNES HANDELIN.GEN ROMEINEN CR LF Fout: ~ [ ] /usr/share/velmaris/books" ;;
        esac
        for word in $words; do
            echo "$text" | grep -qF -- "$word" || bad "$page does not mention $word"
        done
    done
done
# Each message that the launcher can print (the text before its closing ": $path"), in both
# languages' diagnostics.
messages=$(sed -n 's/^ *echo "\(bijbel: [^"$]*\): \$[a-z]*" >&2$/\1/p' "$launcher")
[ -n "$messages" ] || bad "no message found in $launcher"
for page in man1/bijbel.1 nl/man1/bijbel.1; do
    text=$(plain "$man/$page")
    echo "$messages" | while read -r message; do
        echo "$text" | grep -qF -- "$message: ..." || echo "$page does not explain: $message"
    done
done >"${TMPDIR:-/tmp}/manpages.$$"
[ -s "${TMPDIR:-/tmp}/manpages.$$" ] && bad "$(cat "${TMPDIR:-/tmp}/manpages.$$")"
rm -f "${TMPDIR:-/tmp}/manpages.$$"

[ "$fail" = 0 ] && echo "the manual pages are sound"
exit "$fail"
