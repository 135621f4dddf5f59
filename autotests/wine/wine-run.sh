#!/bin/sh
# Runs a test program of the Windows build under Wine: CMake's cross-compiling
# emulator, in the session scripts/lib/windows-program.sh sets up (X server, Wine
# prefix). What a QtTest program writes to its standard output does not come
# through Wine's pipe here, so it writes a file, passed on once it ends.
log=$(mktemp)
wine "$@" -o "$log,txt"
status=$?
cat "$log"
rm -f "$log"
exit $status
