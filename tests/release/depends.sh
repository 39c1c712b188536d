#!/bin/sh
# The Depends field that the package gets where dpkg-shlibdeps cannot run: made with
# dpkg-shlibdeps switched off, it asks libc6 at the highest GLIBC_ symbol version that the
# packaged programs use, and where dpkg-shlibdeps and file are installed (so the package of
# release.package had its Depends from dpkg-shlibdeps) it is the same as that package's.
# Skipped (77) without cpack, dpkg-deb or readelf.
#   depends.sh CPACK BUILDDIR WORKDIR PACKAGEDIR
set -u
cpack=$1 build=$2 work=$3 packaged=$4
for tool in "$cpack" dpkg-deb readelf; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
. "$(dirname "$0")/failures.sh"

rm -rf "$work"
mkdir -p "$work" || exit 1
if ! (cd "$build" && "$cpack" -G DEB -B "$work" --config "$build/CPackConfig.cmake" \
    -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF) >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB without dpkg-shlibdeps failed"
    exit 1
fi
set -- "$work"/*.deb
[ $# = 1 ] && [ -f "$1" ] || { echo "FAIL: cpack made $# packages: $*"; exit 1; }
deb=$1
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends without dpkg-shlibdeps: $depends"

dpkg-deb -x "$deb" "$work/root" || exit 1
needed=$(for program in usr/bin/tract usr/libexec/velmaris/bijbel usr/libexec/velmaris/bijbelmodule; do
    readelf --wide --version-info "$work/root/$program"
done | grep -o 'GLIBC_[0-9.]*[0-9]' | sed 's/^GLIBC_//' | sort -uV | tail -n 1)
[ -n "$needed" ] || bad "readelf shows no GLIBC_ symbol version in the programs"
echo "$depends" | tr ',' '\n' | grep -qx " *libc6 (>= $needed)" ||
    bad "the programs need GLIBC_$needed, and Depends asks: $depends"

if command -v dpkg-shlibdeps >/dev/null 2>&1 && command -v file >/dev/null 2>&1; then
    set -- "$packaged"/*.deb
    [ -f "$1" ] || { bad "no package in $packaged"; exit 1; }
    fromshlibdeps=$(dpkg-deb -f "$1" Depends)
    [ "$depends" = "$fromshlibdeps" ] ||
        bad "dpkg-shlibdeps gave: $fromshlibdeps; without it: $depends"
fi

[ "$fail" = 0 ] && echo "the dependencies named without dpkg-shlibdeps are right"
exit "$fail"
