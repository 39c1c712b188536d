#!/bin/sh
# Installs the build into a scratch DESTDIR with the prefix /usr and checks the tree: the files
# of the release and nothing else, the books as built, every folder rwxr-xr-x whatever the
# umask, and what installed.sh checks of the installed programs.
#   installtree.sh CMAKE BUILDDIR STAGEDIR
set -u
cmake=$1 build=$2 stage=$3
here=$(dirname "$0")
. "$(dirname "$0")/failures.sh"

rm -rf "$stage" "$stage.log"
mkdir -p "$stage" || exit 1
if ! (umask 0002 && DESTDIR=$stage "$cmake" --install "$build" --prefix /usr) >"$stage.log" 2>&1; then
    cat "$stage.log"
    bad "cmake --install failed"
    exit 1
fi
usr=$stage/usr

found=$(cd "$stage" && find . -type f -o -type l | sed 's|^\./usr/||' | sort)
wanted=$(sh "$here/installed.sh" --list "$usr" | sort)
if [ "$found" != "$wanted" ]; then
    bad "the tree holds other files than the release's:"
    echo "$found" >"$stage.found"
    echo "$wanted" | diff - "$stage.found"
fi

loose=$(find "$usr" -type d ! -perm 0755)
[ -z "$loose" ] || bad "folders not rwxr-xr-x under the umask 0002: $loose"

for book in PSALMEN LUKAS JOHANNES HANDELIN.GEN ROMEINEN; do
    cmp -s "$build/books/$book" "$usr/share/velmaris/books/$book" || bad "$book differs from the build's"
done

# What the installed programs must do, as the autopkgtest checks them.
sh "$here/installed.sh" "$usr" || fail=1
rm -f "$stage.found"

[ "$fail" = 0 ] && echo "the install tree under $stage is complete"
exit "$fail"
