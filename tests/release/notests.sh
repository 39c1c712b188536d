#!/bin/sh
# A build with the tests off where GoogleTest is missing (find_package cannot find it): the
# configure succeeds, registers no test, and builds everything it has. reproducible.sh then
# packages this build.
#   notests.sh CMAKE CTEST SOURCEDIR WORKDIR [OPTION...]   (the options of the first build)
set -u
cmake=$1 ctest=$2 source=$3 work=$4
shift 4
rm -rf "$work"
mkdir -p "$work" || exit 1
if ! "$cmake" -S "$source" -B "$work" "$@" -DBUILD_TESTING=OFF -DGTest_DIR=/nonexistent \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work.log" 2>&1; then
    cat "$work.log"
    echo "FAIL: the configure with the tests off failed without GoogleTest"
    exit 1
fi
tests=$(cd "$work" && "$ctest" -N | sed -n 's/^Total Tests: //p')
if [ "$tests" != 0 ]; then
    (cd "$work" && "$ctest" -N)
    echo "FAIL: the build with the tests off has tests"
    exit 1
fi
if ! "$cmake" --build "$work" -j2 >>"$work.log" 2>&1; then
    tail -n 40 "$work.log"
    echo "FAIL: the build with the tests off failed"
    exit 1
fi
echo "configured and built in $work with the tests off and no GoogleTest"
