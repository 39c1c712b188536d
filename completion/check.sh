#!/bin/sh
# The completion offers only what bijbel takes: every book name it completes names a book,
# every option it completes is one the program knows.
# usage: check.sh COMPLETION-FILE BIBLE-PROGRAM BOOKS-FOLDER
completion=$1 program=$2
cd "$3" || exit 1
fail=0
words=$(bash -c '. "$1"
    for cur in "" -; do
        COMP_WORDS=(bijbel "$cur") COMP_CWORD=1
        _bijbel
        printf "%s\n" "${COMPREPLY[@]}"
    done' sh "$completion")
[ -n "$words" ] || { echo "FAIL: the completion offers nothing"; exit 1; }
for word in $words; do
    case $word in
    --version | -h | --help) args=$word ;;
    -z | --search) args="$word genade" ;;
    -b | --book) args="$word rom -c -z genade" ;;
    -C | --context) args="$word 1 -z genade" ;;
    --module | --modules) args=--modules ;;
    -*) args="$word -c -z genade joh 3:16" ;;
    *) args="-c -b $word -z genade" ;;
    esac
    # shellcheck disable=SC2086 # the words are split on purpose
    "$program" $args </dev/null >/dev/null 2>&1
    status=$?
    if [ "$status" -gt 1 ]; then
        echo "FAIL: bijbel $args: status $status"
        fail=1
    fi
done
exit "$fail"
