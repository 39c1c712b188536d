#!/bin/sh
# A build with the tests off where GoogleTest is missing (find_package cannot find it): the
# configure succeeds, registers no test, and builds everything it has. reproducible.sh then
# packages this build, which differs from the first in all that must not matter: a copy of
# the sources in another folder (WORKDIR/s), a build folder of one letter inside it that
# begins as source folders do (s/b, beside s/bible and s/books), the umask 0002, and the time.
#   notests.sh CMAKE CTEST SOURCEDIR WORKDIR [OPTION...]   (the options of the first build)
set -u
cmake=$1 ctest=$2 source=$3 work=$4
shift 4
umask 0002
sh "$(dirname "$0")/copysource.sh" "$source" "$work/s" || exit 1
build=$work/s/b
if ! "$cmake" -S "$work/s" -B "$build" "$@" -DBUILD_TESTING=OFF -DGTest_DIR=/nonexistent \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/log" 2>&1; then
    cat "$work/log"
    echo "FAIL: the configure with the tests off failed without GoogleTest"
    exit 1
fi
tests=$(cd "$build" && "$ctest" -N | sed -n 's/^Total Tests: //p')
if [ "$tests" != 0 ]; then
    (cd "$build" && "$ctest" -N)
    echo "FAIL: the build with the tests off has tests"
    exit 1
fi
if ! "$cmake" --build "$build" -j2 >>"$work/log" 2>&1; then
    tail -n 40 "$work/log"
    echo "FAIL: the build with the tests off failed"
    exit 1
fi
echo "configured and built in $build with the tests off and no GoogleTest"
