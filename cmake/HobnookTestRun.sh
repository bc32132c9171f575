#!/bin/sh
# Runs one test process with a private home, data folder and temporary folder, then fails
# when the process left anything in that home: a test run never touches a player's files.
# CTest runs every test (and the listing of each test binary) through this script.
root=$(mktemp -d "${TMPDIR:-/tmp}/hobnook-test.XXXXXX") || exit 1
mkdir "$root/home" "$root/data" "$root/tmp" || exit 1
env -u XDG_DATA_HOME HOME="$root/home" HOBNOOK_DATA_DIR="$root/data" TMPDIR="$root/tmp" "$@"
status=$?
left=$(cd "$root/home" && find . -mindepth 1 -print | head -n 20)
if [ -n "$left" ]; then
    echo "hobnook test run: the test wrote into its home folder (a player's files):" >&2
    echo "$left" >&2
    [ "$status" -eq 0 ] && status=1
fi
rm -rf "$root"
exit "$status"
