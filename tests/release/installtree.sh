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
x bin/bijbel
x libexec/velmaris/bijbel
f share/velmaris/books/PSALMEN
f share/velmaris/books/LUKAS
f share/velmaris/books/JOHANNES
f share/velmaris/books/HANDELIN.GEN
f share/velmaris/books/ROMEINEN
f share/bash-completion/completions/bijbel
f share/man/man1/tract.1$gz
f share/man/man1/bijbel.1$gz
f share/man/nl/man1/tract.1$gz
f share/man/nl/man1/bijbel.1$gz
f share/doc/velmaris/copyright
f share/doc/velmaris/changelog$gz
f share/doc/velmaris/README"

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

# The readers' README is the README's Dutch part, and names the installed command.
readme=$usr/share/doc/velmaris/README
[ "$(head -n 1 "$readme")" = "Voor lezers" ] || bad "the doc README begins: $(head -n 1 "$readme")"
grep -q '`bijbel l`' "$readme" || bad "the doc README does not show bijbel l"
grep -qw bible "$readme" && bad "the doc README names the command bible"

[ "$(head -n 1 "$usr/bin/bijbel")" = "#!/bin/sh" ] || bad "bin/bijbel is no sh script"
sh -n "$usr/bin/bijbel" || bad "bin/bijbel does not parse"

# Without a terminal both programs stop at once with status 1; that the message comes from the
# program shows that the launcher found it from another folder.
elsewhere=$stage.elsewhere
rm -rf "$elsewhere"
mkdir -p "$elsewhere"
for program in tract bijbel; do
    (cd "$elsewhere" && "$usr/bin/$program" </dev/null >/dev/null 2>"$stage.err")
    status=$?
    [ "$status" = 1 ] || bad "$program without a terminal: status $status, not 1"
    grep -q "^$program: dit programma moet in een terminal draaien" "$stage.err" ||
        bad "$program without a terminal says: $(cat "$stage.err")"
done

# The options that only print work also where the installed books are gone.
mkdir -p "$elsewhere/lone/bin" "$elsewhere/lone/libexec/velmaris"
cp "$usr/bin/bijbel" "$elsewhere/lone/bin/bijbel"
cp "$usr/libexec/velmaris/bijbel" "$elsewhere/lone/libexec/velmaris/bijbel"
out=$(cd "$elsewhere" && ./lone/bin/bijbel --help </dev/null 2>"$stage.err")
status=$?
[ "$status" = 0 ] || bad "bijbel --help without books: status $status: $(cat "$stage.err")"
case $out in "Gebruik: "*) ;; *) bad "bijbel --help without books prints: $out" ;; esac
rm -rf "$elsewhere/lone"

# A launcher whose program is gone says so.
mkdir -p "$elsewhere/bin"
cp "$usr/bin/bijbel" "$elsewhere/bin/bijbel"
(cd "$elsewhere" && ./bin/bijbel </dev/null >/dev/null 2>"$stage.err")
status=$?
[ "$status" = 1 ] || bad "a launcher without its program: status $status, not 1"
grep -q "^bijbel: het programma ontbreekt" "$stage.err" || bad "a launcher without its program says: $(cat "$stage.err")"
rm -rf "$elsewhere" "$stage.err" "$stage.check" "$stage.found"

[ "$fail" = 0 ] && echo "the install tree under $stage is complete"
exit "$fail"
