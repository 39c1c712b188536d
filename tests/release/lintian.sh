#!/bin/sh
# Lintian, Debian's package checker, finds no error and no warning in the package, nor any of
# its hardening tags (some of which it only shows as information). Skipped (77) without
# lintian.
#   lintian.sh PACKAGEDIR
set -u
packaged=$1
command -v lintian >/dev/null 2>&1 || { echo "SKIP: lintian is not installed"; exit 77; }
set -- "$packaged"/*.deb
[ $# = 1 ] && [ -f "$1" ] || { echo "FAIL: no single package in $packaged: $*"; exit 1; }
deb=$1

# Lintian warns on stderr when run as root; its findings come on stdout.
report=$(lintian --display-info --fail-on error,warning "$deb" 2>/dev/null)
status=$?
[ -n "$report" ] && echo "$report"
fail=0
[ "$status" = 0 ] || { echo "FAIL: lintian ended with status $status"; fail=1; }
echo "$report" | grep -q '^[EW]: ' && { echo "FAIL: lintian has errors or warnings"; fail=1; }
echo "$report" | grep -q ' hardening-' && { echo "FAIL: lintian finds the hardening lacking"; fail=1; }
[ "$fail" = 0 ] && echo "lintian finds no error and no warning in ${deb##*/}"
exit "$fail"
