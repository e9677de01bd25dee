#!/bin/sh
# Runs one of the programs under Wine, saves a screenshot of its window and
# closes it again:   sh scripts/run.sh [tabform|dlglab]   (default tabform)
#
# Installs what is missing, builds the program (the cross build only),
# runs it in build/run-<program>/ (TABFORM with its bundled sample script
# beside it and no profile yet), waits for its window, saves
# build/screenshot-<program>.png and closes the program with its close
# command (Alt+F4).  Without a DISPLAY it runs in a virtual one.
set -eu
. "$(dirname "$0")/env.sh"
. "$ROOT/scripts/display.sh"

program=${1:-tabform}
case $program in
    tabform) exe=$BUILD_WIN/tabform/main/tabform.exe
             sample=$ROOT/tabform/main/sample/TABFORM.DLG ;;
    dlglab)  exe=$BUILD_WIN/dlglab/demo/dlglab.exe
             sample= ;;
    *) echo "usage: $0 [tabform|dlglab]" >&2; exit 2 ;;
esac

"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD_WIN" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$BUILD_WIN" --target "$program"

rundir=$ROOT/build/run-$program
rm -rf "$rundir"
mkdir -p "$rundir"
cp "$exe" "$rundir/"
[ -n "$sample" ] && cp "$sample" "$rundir/"
shot=$ROOT/build/screenshot-$program.png

start_display
start_wine

cd "$rundir"
"$WINE" "$(basename "$exe")" >/dev/null 2>&1 &
pid=$!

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

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
echo "screenshot: $shot"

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
