#!/bin/sh
# The package is reproducible: made from the build of notests.sh (another folder, the tests
# off, built at another time) it is byte for byte the package of release.package.
#   reproducible.sh CPACK REBUILDDIR WORKDIR PACKAGEDIR
set -u
cpack=$1 rebuild=$2 work=$3 packaged=$4
rm -rf "$work"
mkdir -p "$work" || exit 1
if ! (cd "$rebuild" && "$cpack" -G DEB -B "$work" --config "$rebuild/CPackConfig.cmake") \
    >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB failed in $rebuild"
    exit 1
fi
set -- "$packaged"/*.deb
first=$1
set -- "$work"/*.deb
second=$1
[ -f "$first" ] && [ -f "$second" ] || { echo "FAIL: missing package: $first $second"; exit 1; }
if ! cmp "$first" "$second"; then
    # What differs: the file lists with their times, and the files' checksums.
    for which in first second; do
        eval deb=\$$which
        dpkg-deb -c "$deb" >"$work/$which.contents"
        dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./md5sums >"$work/$which.md5sums"
    done
    diff "$work/first.contents" "$work/second.contents"
    diff "$work/first.md5sums" "$work/second.md5sums"
    echo "FAIL: two builds give different packages"
    exit 1
fi
echo "two builds give the same package ${first##*/}"
