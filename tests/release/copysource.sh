#!/bin/sh
# Copies the source tree into a new folder, as a clean checkout would hold it: in a git
# checkout the files git tracks or would track (build folders and other ignored files left
# out), elsewhere everything but the build folders.
#   copysource.sh SOURCEDIR DESTDIR
set -u
source=$1 dest=$2
rm -rf "$dest"
mkdir -p "$dest" || exit 1
if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf -) | tar -xf - -C "$dest"
else
    (cd "$source" && tar --exclude=./.git --exclude='./build' --exclude='./build-*' \
        --exclude='./obj-*' -cf - .) | tar -xf - -C "$dest"
fi
