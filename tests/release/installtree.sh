#!/bin/sh
# Installs the build into a scratch DESTDIR with the prefix /usr and checks the tree: every file
# in its place with its mode, nothing else, the books as built, and the launcher reaching the
# program from another folder.
#   installtree.sh CMAKE BUILDDIR STAGEDIR
set -u
cmake=$1 build=$2 stage=$3
fail=0
bad() {
    echo "FAIL: $*"
    fail=1
}

rm -rf "$stage" "$stage.log"
mkdir -p "$stage" || exit 1
if ! DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >"$stage.log" 2>&1; then
    cat "$stage.log"
    bad "cmake --install failed"
    exit 1
fi
usr=$stage/usr

# The man pages are compressed when the build found gzip.
gz=
[ -f "$usr/share/man/man1/tract.1.gz" ] && gz=.gz

# x: executable, f: plain file.
expected="x bin/tract
x bin/bible
x libexec/velmaris/bible
f share/velmaris/books/PSALMEN
f share/velmaris/books/LUKAS
f share/velmaris/books/JOHANNES
f share/velmaris/books/HANDELIN.GEN
f share/velmaris/books/ROMEINEN
f share/man/man1/tract.1$gz
f share/man/man1/bible.1$gz
f share/man/nl/man1/tract.1$gz
f share/man/nl/man1/bible.1$gz"

echo "$expected" | while read -r kind path; do
    if [ ! -f "$usr/$path" ]; then
        echo "FAIL: missing $path"
    elif [ "$kind" = x ] && [ ! -x "$usr/$path" ]; then
        echo "FAIL: not executable: $path"
    elif [ "$kind" = f ] && [ -x "$usr/$path" ]; then
        echo "FAIL: executable: $path"
    fi
done >"$stage.check"
[ -s "$stage.check" ] && { cat "$stage.check"; fail=1; }

found=$(cd "$stage" && find . -type f -o -type l | sed 's|^\./usr/||' | sort)
wanted=$(echo "$expected" | sed 's/^. //' | sort)
if [ "$found" != "$wanted" ]; then
    bad "the tree holds other files than the release's:"
    echo "$found" >"$stage.found"
    echo "$wanted" | diff - "$stage.found"
fi

for book in PSALMEN LUKAS JOHANNES HANDELIN.GEN ROMEINEN; do
    cmp -s "$build/books/$book" "$usr/share/velmaris/books/$book" || bad "$book differs from the build's"
done

[ "$(head -n 1 "$usr/bin/bible")" = "#!/bin/sh" ] || bad "bin/bible is no sh script"
sh -n "$usr/bin/bible" || bad "bin/bible does not parse"

# Without a terminal both programs stop at once with status 1; that the message comes from the
# program shows that the launcher found it from another folder.
elsewhere=$stage.elsewhere
rm -rf "$elsewhere"
mkdir -p "$elsewhere"
for program in tract bible; do
    (cd "$elsewhere" && "$usr/bin/$program" </dev/null >/dev/null 2>"$stage.err")
    status=$?
    [ "$status" = 1 ] || bad "$program without a terminal: status $status, not 1"
    grep -q "^$program: dit programma moet in een terminal draaien" "$stage.err" ||
        bad "$program without a terminal says: $(cat "$stage.err")"
done

# A launcher whose program is gone says so.
mkdir -p "$elsewhere/bin"
cp "$usr/bin/bible" "$elsewhere/bin/bible"
(cd "$elsewhere" && ./bin/bible </dev/null >/dev/null 2>"$stage.err")
status=$?
[ "$status" = 1 ] || bad "a launcher without its program: status $status, not 1"
grep -q "^bible: het programma ontbreekt" "$stage.err" || bad "a launcher without its program says: $(cat "$stage.err")"
rm -rf "$elsewhere" "$stage.err" "$stage.check" "$stage.found"

[ "$fail" = 0 ] && echo "the install tree under $stage is complete"
exit "$fail"
