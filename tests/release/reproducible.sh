#!/bin/sh
# The package is reproducible: made from the build of notests.sh (a copy of the sources in
# another folder, a build folder of one letter, the tests off, the umask 0002, built at another
# time) it is byte for byte the package of release.package. The copy has no git history, so
# its package is given the time of the first one's files, which is the last commit's.
#   reproducible.sh CPACK REBUILDDIR WORKDIR PACKAGEDIR
set -u
cpack=$1 rebuild=$2 work=$3 packaged=$4
rm -rf "$work"
mkdir -p "$work" || exit 1
set -- "$packaged"/*.deb
first=$1
[ -f "$first" ] || { echo "FAIL: no package in $packaged"; exit 1; }
dpkg-deb -x "$first" "$work/first" || exit 1
epoch=$(stat -c %Y "$work/first/usr/bin/tract") || exit 1
if ! (umask 0002 && cd "$rebuild" && SOURCE_DATE_EPOCH=$epoch "$cpack" -G DEB -B "$work" \
    --config "$rebuild/CPackConfig.cmake") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB failed in $rebuild"
    exit 1
fi
set -- "$work"/*.deb
second=$1
[ -f "$second" ] || { echo "FAIL: cpack made no package in $work"; exit 1; }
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
