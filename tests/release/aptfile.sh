#!/bin/sh
# No file of the package is also a file of a Debian package (dpkg would refuse to install it
# beside that one), by apt-file's lists. A manual page counts with and without .gz. Skipped
# (77) without apt-file or its lists (`apt-file update` fetches them).
#   aptfile.sh PACKAGEDIR
set -u
packaged=$1
command -v apt-file >/dev/null 2>&1 || { echo "SKIP: apt-file is not installed"; exit 77; }
# dpkg's own program stands in every list: without it the lists are missing.
if ! apt-file search -x '^/usr/bin/dpkg$' 2>/dev/null | grep -q '^dpkg: '; then
    echo "SKIP: apt-file has no lists (apt-file update fetches them)"
    exit 77
fi
set -- "$packaged"/*.deb
[ $# = 1 ] && [ -f "$1" ] || { echo "FAIL: no single package in $packaged: $*"; exit 1; }
deb=$1

# One pattern for all files: ^/(usr/bin/tract|...)(\.gz)?$. apt-file's lists hold the paths
# without their first slash, and it matches a pattern only where that slash follows the ^.
files=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./||')
[ -n "$files" ] || { echo "FAIL: the package holds no files"; exit 1; }
pattern=$(echo "$files" | sed 's/\.gz$//; s/[].[^$*+?(){}|\\]/\\&/g' | paste -sd '|')
found=$(apt-file search -x "^/($pattern)(\\.gz)?\$" 2>&1)
if [ -n "$found" ]; then
    echo "$found"
    echo "FAIL: other Debian packages install these files too"
    exit 1
fi
echo "no Debian package installs any of the $(echo "$files" | wc -l) files of ${deb##*/}"
