#!/bin/sh
# The package as Debian builds it from the source: dpkg-buildpackage -us -uc -b on a clean copy
# of the sources, under the umask 0002, gives velmaris_VERSION_ARCH.deb with the same files,
# modes and control fields (Depends among them) as cpack's package of release.package, and
# lintian --pedantic finds no error and no warning in its .changes. Skipped (77) without
# dpkg-buildpackage and debhelper, or without lintian after the other checks.
#   debianbuild.sh SOURCEDIR WORKDIR PACKAGEDIR
set -u
source=$1 work=$2 packaged=$3
for tool in dpkg-buildpackage dh dpkg-deb; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (apt-get install dpkg-dev debhelper)"
        exit 77
    fi
done
. "$(dirname "$0")/failures.sh"
umask 0002
sh "$(dirname "$0")/copysource.sh" "$source" "$work/velmaris" || exit 1
set -- "$packaged"/*.deb
cpackdeb=$1
[ -f "$cpackdeb" ] || { echo "FAIL: no cpack package in $packaged"; exit 1; }

# Two jobs unless the caller chose; the build's own tests are off in debian/rules.
case " ${DEB_BUILD_OPTIONS-} " in
*" parallel="*) ;;
*) DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS-} parallel=2" ;;
esac
export DEB_BUILD_OPTIONS
if ! (cd "$work/velmaris" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log"
    echo "FAIL: dpkg-buildpackage -us -uc -b failed (the whole log: $work/build.log)"
    exit 1
fi
version=$(cd "$work/velmaris" && dpkg-parsechangelog -SVersion)
arch=$(dpkg --print-architecture)
deb=$work/velmaris_${version}_$arch.deb
changes=$work/velmaris_${version}_$arch.changes
[ -f "$deb" ] || { echo "FAIL: no $deb; made: $(ls "$work")"; exit 1; }

# The same entries with the same modes and owners; dpkg-deb lists the tree's root, cpack not.
contents() {
    dpkg-deb -c "$1" | awk '$6 != "./" { print $1, $2, $6 }'
}
contents "$deb" >"$work/debian.contents"
contents "$cpackdeb" >"$work/cpack.contents"
diff "$work/cpack.contents" "$work/debian.contents" >"$work/contents.diff" ||
    bad "the two packages hold different files: $(cat "$work/contents.diff")"

for name in Package Version Architecture Maintainer Depends Section Priority Homepage \
    Description; do
    mine=$(dpkg-deb -f "$deb" "$name")
    theirs=$(dpkg-deb -f "$cpackdeb" "$name")
    [ "$mine" = "$theirs" ] || bad "$name: dpkg-buildpackage gives \"$mine\", cpack \"$theirs\""
done

if ! command -v lintian >/dev/null 2>&1; then
    [ "$fail" = 0 ] && echo "SKIP: lintian is not installed: the .changes is not checked"
    [ "$fail" = 0 ] && exit 77
    exit "$fail"
fi
# Lintian warns on stderr when run as root; its findings come on stdout.
report=$(lintian --pedantic --fail-on error,warning "$changes" 2>/dev/null)
status=$?
[ -n "$report" ] && echo "$report"
[ "$status" = 0 ] || bad "lintian --pedantic ended with status $status"
echo "$report" | grep -q '^[EW]: ' && bad "lintian has errors or warnings"

[ "$fail" = 0 ] && echo "dpkg-buildpackage gives ${deb##*/} with the files and fields of cpack's"
exit "$fail"
