#!/bin/sh
# ./run on a machine that lacks the build's tools (a PATH without cmake, make and g++): as a
# user who is not root and has no sudo it prints the one line to type (the package lists
# fetched first, as a fresh machine has none) and ends with status 2, without calling
# apt-get; as root it has apt-get install them, and as a user who may use sudo it does so
# through sudo. Stand-ins for apt-get and sudo record how they are
# called; apt-get installs nothing.
#   runsetup.sh SOURCEDIR WORKDIR
set -u
source=$1 work=$2
. "$(dirname "$0")/failures.sh"
rm -rf "$work"
mkdir -p "$work/bin" || exit 1
for tool in bash sh dirname tr env cat; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool" || exit 1
done
cat >"$work/bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >>"$work/apt-get.log"
EOF
chmod +x "$work/bin/apt-get"
# who UID: the stand-in id says the user is UID.
who() {
    printf '#!/bin/sh\necho %s\n' "$1" >"$work/bin/id"
    chmod +x "$work/bin/id"
}

# A user: the line to type, status 2, apt-get not called.
who 1000
out=$(PATH=$work/bin bash "$source/run" tract 2>&1 </dev/null)
status=$?
[ "$status" = 2 ] || bad "a user without the tools: status $status, not 2: $out"
echo "$out" | grep -qx '    apt-get update && apt-get install --no-install-recommends cmake make g++' ||
    bad "a user without the tools is not shown the apt-get line: $out"
[ -e "$work/apt-get.log" ] && bad "./run called apt-get for a user: $(cat "$work/apt-get.log")"

# Root: apt-get updates its lists and installs the three packages (which the stand-in does
# not, so ./run then stops where cmake is missing).
who 0
out=$(PATH=$work/bin bash "$source/run" tract 2>&1 </dev/null)
grep -qx 'apt-get update -qq' "$work/apt-get.log" 2>/dev/null ||
    bad "as root ./run did not update apt-get's lists: $out"
grep -qx 'apt-get install -y -qq --no-install-recommends cmake make g++' "$work/apt-get.log" \
    2>/dev/null || bad "as root ./run did not install the tools: $(cat "$work/apt-get.log" 2>&1)"

# A user who may use sudo without a password: apt-get runs through sudo.
who 1000
rm -f "$work/apt-get.log"
cat >"$work/bin/sudo" <<EOF
#!/bin/sh
echo "sudo \$*" >>"$work/sudo.log"
[ "\$1" = -n ] && shift
"\$@"
EOF
chmod +x "$work/bin/sudo"
out=$(PATH=$work/bin bash "$source/run" tract 2>&1 </dev/null)
installed='sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends'
grep -qx "$installed cmake make g++" "$work/sudo.log" 2>/dev/null || bad "with sudo ./run did not install through it: $(cat "$work/sudo.log" 2>&1)"

[ "$fail" = 0 ] && echo "./run installs what the build lacks as root or through sudo, and tells a user how"
exit "$fail"
