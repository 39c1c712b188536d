#!/bin/sh
# A configure that cannot find what the build needs stops with a message that names the Debian
# package to install: libncurses-dev for term.h and libtinfo, libsword-dev for libsword,
# libgtest-dev for GoogleTest (with the tests on). The search for term.h is kept from the system by a root path that holds
# nothing, the one for GoogleTest switched off.
#   cmakeneeds.sh CMAKE SOURCEDIR WORKDIR
set -u
cmake=$1 source=$2 work=$3
fail=0
rm -rf "$work"
mkdir -p "$work/empty" || exit 1
# configurewithout PACKAGE OPTION...: with the options that hide it, the configure fails and
# names PACKAGE.
configurewithout() {
    package=$1
    shift
    if "$cmake" -S "$source" -B "$work/$package" "$@" >"$work/$package.log" 2>&1; then
        echo "FAIL: the configure without $package succeeded"
        fail=1
    elif ! grep -q "install $package" "$work/$package.log"; then
        cat "$work/$package.log"
        echo "FAIL: the configure without $package does not name it"
        fail=1
    fi
}
configurewithout libncurses-dev -DBUILD_TESTING=OFF -DCMAKE_FIND_ROOT_PATH="$work/empty" \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY
configurewithout libsword-dev -DBUILD_TESTING=OFF -DSWORD_INCLUDE_DIR="$work/empty"
configurewithout libgtest-dev -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
[ "$fail" = 0 ] && echo "a configure that lacks a package names it"
exit "$fail"
