# Sourced by the scripts: where the builds and the Wine prefix live.
# ROOT may be given when this file is sourced from an interactive shell.
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
BUILD_WIN=${BUILD_WIN:-$ROOT/build/win}
BUILD_NATIVE=${BUILD_NATIVE:-$ROOT/build/native}
# One prefix per checkout, so parallel checkouts never share a Wine server.
export WINEPREFIX=${WINEPREFIX:-$ROOT/build/wine}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompts: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
