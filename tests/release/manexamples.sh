#!/bin/sh
# Every manual page as man renders it, English and Dutch, and each example it shows run against
# the built programs in the folder of the built books: the commands in its examples section and
# those it sets in bold in its text must end with status 0, printed into a file or, when they
# open the screen, in a pseudo-terminal where a typed-ahead E ends them. Of each query it shows
# in double quotes, the words must stand in the books (the quotes taken off, so that a phrase
# shown as one that finds nothing counts too): a blank that the page's markup swallowed makes
# them one word that no verse holds. Skipped (77) without man or script.
#   manexamples.sh MANDIR BIBLE TRACT BOOKSDIR
set -u
man=$1 bible=$2 tract=$3 books=$4
command -v man >/dev/null 2>&1 || { echo "SKIP: man is not installed"; exit 77; }
command -v script >/dev/null 2>&1 || { echo "SKIP: script is not installed"; exit 77; }
. "$(dirname "$0")/failures.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The programs under their installed names; a home whose ~/bijbel holds the books.
mkdir -p "$scratch/bin" "$scratch/home"
ln -s "$bible" "$scratch/bin/bijbel"
ln -s "$tract" "$scratch/bin/tract"
ln -s "$books" "$scratch/home/bijbel"

# The bold spans of a page rendered with its overstrike kept, one a line; bold words parted by
# one blank are one span.
spans() {
    perl -CSD -ne 's/(.)\x08\1/\x01$1/g; s/_\x08(.)/$1/g;
        while (/((?:\x01.)+(?: (?:\x01.)+)*)/g) { my $t = $1; $t =~ s/\x01//g; print "$t\n" }'
}
# The lines of a rendered page's examples section (EXAMPLES or VOORBEELDEN), without their
# indentation.
examples() {
    awk '/^[A-Z]/ { inside = ($1 == "EXAMPLES" || $1 == "VOORBEELDEN"); next }
         inside { sub(/^ +/, ""); if ($0 != "") print }'
}
# Runs a command line as a reader would type it, in the books' folder.
run() {
    (cd "$books" && env HOME="$scratch/home" PATH="$scratch/bin:$PATH" VELMARIS_STATE=off \
        TERM=xterm-256color LC_ALL=C.UTF-8 "$@")
}

count=0
for page in man1/tract.1 man1/bijbel.1 nl/man1/tract.1 nl/man1/bijbel.1; do
    program=$(basename "$page" .1)
    rendered="$scratch/page"
    MAN_KEEP_FORMATTING=1 MANWIDTH=1000 LC_ALL=C.UTF-8 man -l "$man/$page" >"$rendered" 2>"$scratch/err" ||
        bad "$page: man -l fails: $(cat "$scratch/err")"
    # Commands: the examples section, and bold text after the name and the synopsis (the
    # first two sections) that begins with the program's name; the --version line it quotes
    # is output, no command.
    {
        perl -pe 's/.\x08//g' "$rendered" | examples | grep -E "(^|&& )$program( |\$)"
        awk 'NR > 1 && /^[A-Z]/ { sections++ } sections >= 3' "$rendered" | spans |
            grep -E "^$program( |\$)" | grep -vF "(velmaris)"
    } | sort -u >"$scratch/commands"
    while IFS= read -r command; do
        count=$((count + 1))
        run sh -c "$command" </dev/null >"$scratch/out" 2>"$scratch/err"
        status=$?
        if [ "$status" = 1 ] && [ ! -s "$scratch/out" ]; then
            # It wants a terminal: the screen in a pseudo-terminal, E typed ahead.
            printf e | run timeout 20 script -qec "$command" /dev/null >"$scratch/out" 2>&1
            status=$?
        fi
        [ "$status" = 0 ] || bad "$page: \"$command\" ends with status $status: $(cat "$scratch/err")"
        [ -s "$scratch/out" ] || bad "$page: \"$command\" shows nothing"
    done <"$scratch/commands"
    # Queries in double quotes (words only, no numbers): their words, without the quotes.
    [ "$program" = bijbel ] || continue
    perl -CSD -pe 's/.\x08//g' "$rendered" | grep -oE '"[[:alpha:]]+( [[:alpha:]]+)*"' |
        sort -u >"$scratch/queries"
    [ -s "$scratch/queries" ] || bad "$page shows no query in double quotes"
    while IFS= read -r query; do
        count=$((count + 1))
        words=$(echo "$query" | tr -d '"')
        run "$bible" -c -z "$words" >/dev/null 2>&1 ||
            bad "$page: no verse holds the words of $query"
    done <"$scratch/queries"
done
[ "$count" -ge 20 ] || bad "only $count examples found in the pages"

[ "$fail" = 0 ] && echo "the $count examples of the manual pages work"
exit "$fail"
