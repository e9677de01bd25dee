#!/bin/sh
# Runs one Win32 executable under Wine (the cross build's test emulator).
. "$(dirname "$0")/env.sh"
exec "$WINE" "$@"
