#!/bin/sh
# fontsetup.sh PREFIX FACE FONTFILE EXE [ARGS...]
# Runs the Win32 program EXE under Wine in the prefix PREFIX (made when
# missing), on the display of the test's lane, as a Wine without its own
# fonts would run it: in a mount namespace of its own, Wine's font folder
# and the prefix's Fonts folder are replaced by empty folders, FONTFILE is
# put into the latter, and "MS Sans Serif" is served by FACE through Wine's
# font replacements (Wine ignores a replacement while its own "MS Sans
# Serif" is there).  Nothing outside the namespace sees the change; the
# prefix's own Fonts folder is hidden, not changed.
set -eu
# Without root, a user namespace of its own gives the mount rights.
if [ -z "${FONTSETUP_PRIVATE:-}" ]; then
    asroot=; [ "$(id -u)" -eq 0 ] || asroot=--map-root-user
    FONTSETUP_PRIVATE=1 exec unshare -m $asroot --propagation private sh "$0" "$@"
fi
prefix=$1 face=$2 fontfile=$3
shift 3
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/env.sh"
. "$ROOT/scripts/display.sh"
use_test_lane
export WINEPREFIX="$prefix"
export TABFORM_FIT_FACE="$face"

# The prefix is made and set up, its server started, while the system's
# fonts are in view, as for any other prefix.  The Wine server and services
# of this prefix live in this namespace: they end before it goes.
hidden=$(mktemp -d)
served=$(mktemp -d)
trap 'stop_display; rm -rf "$hidden" "$served"' EXIT
exit_on_signals
start_wine
# The prefix is this test's alone: a server found there is a leftover of an
# earlier run, and is stopped too.
WINE_SERVER_OURS=$WINEPREFIX

# The served font is copied before Wine's folder is hidden: it may be there.
cp "$fontfile" "$served/"
[ -d /usr/share/wine/fonts ] && mount --bind "$hidden" /usr/share/wine/fonts
mount --bind "$served" "$WINEPREFIX/drive_c/windows/Fonts"

"$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /d "$face" /f \
    >/dev/null 2>&1 </dev/null

out=$(mktemp)
rc=0
"$WINE" "$@" >"$out" 2>&1 </dev/null || rc=$?
cat "$out"
rm -f "$out"
exit $rc
