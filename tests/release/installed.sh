#!/bin/sh
# The installed programs, wherever they are installed (the package's /usr, or a staged tree):
# every file in its place with its mode, the readers' README, the launcher reaching the
# program from another folder and saying so when the program is gone, and, where tmux is
# installed, both programs showing their first screen in a terminal and ending on E. It needs
# no build tree: the autopkgtest runs it on the installed package.
#   installed.sh PREFIX        (/usr for the installed package)
#   installed.sh --list PREFIX (prints the files that belong there, one a line)
set -u
list=
[ "$1" = --list ] && { list=1; shift; }
usr=$1
. "$(dirname "$0")/failures.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmaris-installed.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT

# The man pages and the changelog are compressed where the build found gzip.
gz=
[ -f "$usr/share/man/man1/tract.1.gz" ] && gz=.gz

# x: executable, f: plain file.
expected="x bin/tract
x bin/bijbel
x libexec/velmaris/bijbel
x libexec/velmaris/bijbelmodule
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
[ -n "$list" ] && { echo "$expected" | sed 's/^. //'; exit 0; }
echo "$expected" >"$scratch/expected"
while read -r kind path; do
    if [ ! -f "$usr/$path" ]; then
        echo "FAIL: missing $path"
    elif [ "$kind" = x ] && [ ! -x "$usr/$path" ]; then
        echo "FAIL: not executable: $path"
    elif [ "$kind" = f ] && [ -x "$usr/$path" ]; then
        echo "FAIL: executable: $path"
    fi
done <"$scratch/expected" >"$scratch/check"
[ -s "$scratch/check" ] && { cat "$scratch/check"; fail=1; }

# The readers' README is the README's Dutch part, and names the installed command.
readme=$usr/share/doc/velmaris/README
[ "$(head -n 1 "$readme")" = "Voor lezers" ] || bad "the doc README begins: $(head -n 1 "$readme")"
grep -q '`bijbel l`' "$readme" || bad "the doc README does not show bijbel l"
grep -qw bible "$readme" && bad "the doc README names the command bible"

[ "$(head -n 1 "$usr/bin/bijbel")" = "#!/bin/sh" ] || bad "bin/bijbel is no sh script"
sh -n "$usr/bin/bijbel" || bad "bin/bijbel does not parse"

for program in tract bijbel; do
    version=$("$usr/bin/$program" --version </dev/null 2>&1)
    case $version in
    "$program (velmaris) "[0-9]*) ;;
    *) bad "$program --version prints: $version" ;;
    esac
done

# Without a terminal both programs stop at once with status 1; that the message comes from the
# program shows that the launcher found it from another folder.
mkdir "$scratch/elsewhere"
for program in tract bijbel; do
    (cd "$scratch/elsewhere" && "$usr/bin/$program" </dev/null >/dev/null 2>"$scratch/err")
    status=$?
    [ "$status" = 1 ] || bad "$program without a terminal: status $status, not 1"
    grep -q "^$program: dit programma moet in een terminal draaien" "$scratch/err" ||
        bad "$program without a terminal says: $(cat "$scratch/err")"
done

# The options that only print work also where the installed books are gone.
lone=$scratch/lone
mkdir -p "$lone/bin" "$lone/libexec/velmaris"
cp "$usr/bin/bijbel" "$lone/bin/bijbel"
cp "$usr/libexec/velmaris/bijbel" "$lone/libexec/velmaris/bijbel"
out=$(cd "$scratch/elsewhere" && "$lone/bin/bijbel" --help </dev/null 2>"$scratch/err")
status=$?
[ "$status" = 0 ] || bad "bijbel --help without books: status $status: $(cat "$scratch/err")"
case $out in "Gebruik: "*) ;; *) bad "bijbel --help without books prints: $out" ;; esac

# A launcher whose program is gone says so.
rm "$lone/libexec/velmaris/bijbel"
(cd "$scratch/elsewhere" && "$lone/bin/bijbel" </dev/null >/dev/null 2>"$scratch/err")
status=$?
[ "$status" = 1 ] || bad "a launcher without its program: status $status, not 1"
grep -q "^bijbel: het programma ontbreekt: " "$scratch/err" ||
    bad "a launcher without its program says: $(cat "$scratch/err")"

# In a terminal of 80x25: each program shows its first screen, and E ends it with status 0.
# The screen is polled for a bounded time, until it shows what is awaited.
if command -v tmux >/dev/null 2>&1; then
    printf 'set -g status off\nset -sg escape-time 0\nset -g default-terminal xterm-256color\n' \
        >"$scratch/tmux.conf"
    # screenshows TEXT: whether the pane shows TEXT within ten seconds.
    screenshows() {
        tries=0
        while [ "$tries" -lt 100 ]; do
            tmux -L "$socket" capture-pane -p -t t 2>/dev/null | grep -qF -- "$1" && return 0
            sleep 0.1
            tries=$((tries + 1))
        done
        return 1
    }
    for run in "tract|Velmaris" "bijbel j|Johannes 1"; do
        command=${run%%|*} awaited=${run#*|}
        socket=velmaris-installed-$$-${command%% *} # a server of its own for each program
        rm -f "$scratch/status"
        tmux -L "$socket" -f "$scratch/tmux.conf" new-session -d -s t -x 80 -y 25 \
            "cd '$scratch/elsewhere' && PATH='$usr/bin':\$PATH $command; echo \$? >'$scratch/status'; exec sleep 60"
        if screenshows "$awaited"; then
            tmux -L "$socket" send-keys -t t e
            tries=0
            while [ ! -s "$scratch/status" ] && [ "$tries" -lt 100 ]; do
                sleep 0.1
                tries=$((tries + 1))
            done
            [ "$(cat "$scratch/status" 2>/dev/null)" = 0 ] ||
                bad "$command in a terminal did not end with status 0 on E"
        else
            tmux -L "$socket" capture-pane -p -t t
            bad "$command in a terminal does not show $awaited"
        fi
        tmux -L "$socket" kill-server 2>/dev/null
    done
else
    echo "tmux is not installed: the programs are not tried in a terminal"
fi

[ "$fail" = 0 ] && echo "the programs installed under $usr are complete and start"
exit "$fail"
