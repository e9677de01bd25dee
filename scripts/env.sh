# Sourced by the scripts: where the builds and the Wine prefix live.
# ROOT may be given when this file is sourced from an interactive shell.
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
BUILD_WIN=${BUILD_WIN:-$ROOT/build/win}
BUILD_NATIVE=${BUILD_NATIVE:-$ROOT/build/native}
# One prefix per checkout, so parallel checkouts never share a Wine server.
export WINEPREFIX=${WINEPREFIX:-$ROOT/build/wine}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompts: the programs need neither.  No menu
# entries: Wine's menu builder would make folders for them in the user's
# home (~/.local/share, ~/.config/menus) with every new prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

# use_test_lane: a UI test runs in the lane (display and prefix) that
# CTest gave it, as "id:N,slots:1" (see start_lanes).  Lane 1, and a test
# run without CTest's resources, use the current ones.
use_test_lane() {
    lane=${CTEST_RESOURCE_GROUP_0_DESKTOPS:-}
    lane=${lane#id:}
    lane=${lane%%,*}
    [ -n "$lane" ] && [ "$lane" != 1 ] && [ -f "$BUILD_WIN/lanes/$lane" ] || return 0
    . "$BUILD_WIN/lanes/$lane"
    export DISPLAY WINEPREFIX
}
