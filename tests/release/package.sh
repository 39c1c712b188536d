#!/bin/sh
# Builds the Debian package with CPack into a scratch folder and checks its control fields, its
# contents with their modes and owners, and that the unpacked launcher reaches its program.
# Skipped (77) without cpack or dpkg-deb.
#   package.sh CPACK BUILDDIR WORKDIR VERSION "DEPENDENCY;..."
set -u
cpack=$1 build=$2 work=$3 version=$4 dependencies=$5
for tool in "$cpack" dpkg-deb; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
. "$(dirname "$0")/failures.sh"

rm -rf "$work"
mkdir -p "$work" || exit 1
if ! (cd "$build" && "$cpack" -G DEB -B "$work" --config "$build/CPackConfig.cmake") \
    >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    bad "cpack -G DEB failed"
    exit 1
fi
set -- "$work"/*.deb
[ $# = 1 ] && [ -f "$1" ] || { bad "cpack made $# packages: $*"; exit 1; }
deb=$1
arch=$(dpkg-deb -f "$deb" Architecture)
[ "${deb##*/}" = "velmaris_${version}_$arch.deb" ] || bad "package file name ${deb##*/}"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = velmaris ] || bad "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || bad "Version: $(field Version)"
if command -v dpkg >/dev/null 2>&1; then
    [ "$arch" = "$(dpkg --print-architecture)" ] || bad "Architecture: $arch"
fi
for dependency in $(echo "$dependencies" | tr ';' ' '); do
    field Depends | tr ',' '\n' | grep -q "^ *$dependency\( \|$\)" ||
        bad "Depends lacks $dependency: $(field Depends)"
done
field Maintainer | grep -q '^[^<]* <[^@>]*@[^>]*\.example>$' || bad "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || bad "no Description"

dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$work/contents"
for entry in \
    "-rwxr-xr-x root/root ./usr/bin/tract" \
    "-rwxr-xr-x root/root ./usr/bin/bijbel" \
    "-rwxr-xr-x root/root ./usr/libexec/velmaris/bijbel" \
    "-rwxr-xr-x root/root ./usr/libexec/velmaris/bijbelmodule" \
    "-rw-r--r-- root/root ./usr/share/velmaris/books/PSALMEN" \
    "-rw-r--r-- root/root ./usr/share/velmaris/books/LUKAS" \
    "-rw-r--r-- root/root ./usr/share/velmaris/books/JOHANNES" \
    "-rw-r--r-- root/root ./usr/share/velmaris/books/HANDELIN.GEN" \
    "-rw-r--r-- root/root ./usr/share/velmaris/books/ROMEINEN" \
    "-rw-r--r-- root/root ./usr/share/bash-completion/completions/bijbel" \
    "-rw-r--r-- root/root ./usr/share/doc/velmaris/copyright" \
    "-rw-r--r-- root/root ./usr/share/doc/velmaris/changelog.gz" \
    "-rw-r--r-- root/root ./usr/share/doc/velmaris/README"; do
    grep -qFx -- "$entry" "$work/contents" || bad "the package lacks: $entry"
done
for page in man1/tract.1 man1/bijbel.1 nl/man1/tract.1 nl/man1/bijbel.1; do
    grep -qE -- "^-rw-r--r-- root/root \./usr/share/man/$page(\.gz)?\$" "$work/contents" ||
        bad "the package lacks the manual page $page"
done
grep -v ' \./usr/' "$work/contents" | grep -v ' \./$' | grep . && bad "entries outside /usr"

# Unpacked anywhere, the launcher still finds its program.
dpkg-deb -x "$deb" "$work/root" || bad "dpkg-deb -x failed"
(cd "$work" && "$work/root/usr/bin/bijbel" </dev/null >/dev/null 2>"$work/err")
status=$?
[ "$status" = 1 ] && grep -q "^bijbel: dit programma moet in een terminal draaien" "$work/err" ||
    bad "the unpacked launcher: status $status, $(cat "$work/err")"

[ "$fail" = 0 ] && echo "the package ${deb##*/} is complete"
exit "$fail"
