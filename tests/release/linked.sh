#!/bin/sh
# What the programs link: the reader and the booklet need no libsword (only bijbelmodule does)
# and do not pull in the C++ streams, whose start-up builds eight streams and their locale in
# every process. A row that must be found for each view shows that the check sees it. Skipped
# (77) without readelf.
#   linked.sh BIBLE TRACT BIJBELMODULE
set -u
command -v readelf >/dev/null 2>&1 || { echo "SKIP: readelf is not installed"; exit 77; }
. "$(dirname "$0")/failures.sh"
bible=$1 tract=$2 module=$3

# Each row: program, what readelf shows of it (needed libraries or dynamic symbols), a pattern
# and whether the program has it.
while read -r program view pattern has; do
    eval "file=\$$program"
    case $view in
    needs) shown=$(readelf --wide --dynamic "$file" | grep '(NEEDED)') ;;
    symbols) shown=$(readelf --wide --dyn-syms "$file") ;;
    esac
    if echo "$shown" | grep -q "$pattern"; then found=yes; else found=no; fi
    [ "$found" = "$has" ] || bad "$program: $view $pattern: $found, expected $has"
done <<'ROWS'
bible needs libsword no
tract needs libsword no
module needs libsword yes
bible symbols _ZNSt8ios_base4Init no
tract symbols _ZNSt8ios_base4Init no
bible symbols setupterm yes
ROWS

[ "$fail" = 0 ] && echo "the programs link what they use"
exit "$fail"
