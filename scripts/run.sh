#!/bin/sh
# Runs one of the programs under Wine:
#
#     sh scripts/run.sh [tabform [DIR] | dlglab]      (default tabform)
#
# TABFORM runs in DIR, which must hold the script TABFORM.DLG (TABFORM reads
# TABFORM.DLG and TABFORM.INI from its own directory, so a copy of the
# program is put there for the run and removed afterwards).  Without DIR it
# runs in build/run-tabform/ on a fresh copy of the bundled sample.
#
# With a DISPLAY the program is there for a person to use until it is
# closed; it runs in a Wine prefix of its own, build/wine-desktop, whose
# windows the window manager handles.  TABFORM's run then ends by printing
# what OK wrote: the DEFAULT section of TABFORM.INI, or that nothing was
# written.  Without a DISPLAY the program is shown in a virtual display,
# its window saved to build/screenshot-<program>.png, and closed again
# with its close command (Alt+F4).
#
# Installs what is missing and builds the program (the cross build only).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
interactive=${DISPLAY:+yes}
# The tests' prefix suits a bare X server; a desktop gets its own.
[ -n "$interactive" ] && export WINEPREFIX="$ROOT/build/wine-desktop"
. "$ROOT/scripts/env.sh"
. "$ROOT/scripts/display.sh"

usage() {
    echo "usage: $0 [tabform [DIR] | dlglab]" >&2
    exit 2
}

program=${1:-tabform}
dir=${2:-}
case $program in
    tabform) exe=$BUILD_WIN/tabform/main/tabform.exe ;;
    dlglab)  exe=$BUILD_WIN/dlglab/demo/dlglab.exe
             [ -z "$dir" ] || usage ;;
    *) usage ;;
esac
[ $# -le 2 ] || usage
if [ -n "$dir" ]; then
    [ -d "$dir" ] || { echo "$dir: no such directory" >&2; exit 2; }
    [ -f "$dir/TABFORM.DLG" ] || { echo "$dir: has no TABFORM.DLG" >&2; exit 2; }
    dir=$(cd "$dir" && pwd)
fi

"$ROOT/scripts/install-deps.sh"
if [ ! -f "$BUILD_WIN/build.ninja" ]; then
    echo "configuring the Win32 build in $BUILD_WIN (first time only)"
    cmake -S "$ROOT" -B "$BUILD_WIN" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
echo "building $program"
cmake --build "$BUILD_WIN" --target "$program"

# Where the program runs, and whether its copy there is ours to remove.
if [ -n "$dir" ]; then
    rundir=$dir
else
    rundir=$ROOT/build/run-$program
    rm -rf "$rundir"
    mkdir -p "$rundir"
    [ "$program" = tabform ] && cp "$ROOT/tabform/main/sample/TABFORM.DLG" "$rundir/"
fi
runexe=$rundir/$(basename "$exe")
placed=""
if [ ! -e "$runexe" ]; then
    placed=$runexe
fi
cp "$exe" "$runexe"
remove_placed() {
    [ -n "$placed" ] && rm -f "$placed"
    placed=""
}

start_display
[ -f "$WINEPREFIX/system.reg" ] || echo "making the Wine prefix $WINEPREFIX (first time only, about a minute)"
start_wine
if [ -n "$interactive" ] && grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null 2>&1 </dev/null
fi

# TABFORM.INI as it was before the run: its modification time to the
# nanosecond and a copy, so that any write shows, however quick.
ini=$rundir/TABFORM.INI
before=$(mktemp)
stamp() { [ -f "$ini" ] && date -r "$ini" +%s%N || echo none; }
[ -f "$ini" ] && cp "$ini" "$before"
stamp_before=$(stamp)
trap 'remove_placed; rm -f "$before"; stop_display' EXIT
trap 'exit 130' INT TERM

cd "$rundir"
"$WINE" "$runexe" >/dev/null 2>&1 </dev/null &
pid=$!

# The DEFAULT section of TABFORM.INI, without its carriage returns.
default_section() {
    tr -d '\r' <"$ini" | awk '
        /^[ \t]*\[/ { inside = (toupper($0) ~ /^[ \t]*\[DEFAULT\]/) }
        inside'
}

if [ -n "$interactive" ]; then
    echo "$program runs on $DISPLAY in $rundir; close it to finish"
    wait "$pid" || true
    if [ "$program" = tabform ]; then
        if [ "$(stamp)" != "$stamp_before" ] || { [ -f "$ini" ] && ! cmp -s "$ini" "$before"; }; then
            echo "OK saved the values; the DEFAULT section of $ini now reads:"
            default_section
        elif [ -f "$ini" ]; then
            # The profile functions leave the file alone when every value
            # is the one it already holds, so OK may have been pressed.
            echo "nothing was written to $ini (Cancel, or OK on the values it held); its DEFAULT section reads:"
            default_section
        else
            echo "nothing was written: there is no $ini"
        fi
    fi
    exit 0
fi

# Wine names each window's X process after the program's own process.
window=""
i=0
while [ -z "$window" ]; do
    i=$((i + 1))
    if [ $i -gt 300 ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "$program: no window appeared" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
done
sleep 1   # let it finish painting

shot=$ROOT/build/screenshot-$program.png
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
echo "screenshot of $program (no DISPLAY, so it ran in a virtual one): $shot"

# Focus the window by a click on its caption, then its close command.
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + 6))" click 1
xdotool key alt+F4
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then
        echo "$program did not close; stopping it" >&2
        kill "$pid" 2>/dev/null || true
        break
    fi
    sleep 0.1
done
wait "$pid" 2>/dev/null || true
