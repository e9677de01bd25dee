#!/bin/sh
# Runs one Win32 executable under Wine (the cross build's test emulator).
#
# Wine starts its desktop and services on demand, as children of the first
# program that needs them, and they inherit that program's output.  Writing
# to a file instead of the caller's pipe keeps a service that lives on from
# holding the pipe open, so the caller sees the end when the program ends.
. "$(dirname "$0")/env.sh"
use_test_lane
out=$(mktemp)
"$WINE" "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
# A program that fails before it can print (Wine could not start it) would
# otherwise leave its test without a word.
if [ "$rc" -ne 0 ] && [ ! -s "$out" ]; then
    echo "wine-run: $1 ended with $rc and printed nothing (display ${DISPLAY:-none}, prefix $WINEPREFIX)"
fi
rm -f "$out"
exit $rc
