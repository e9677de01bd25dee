#!/bin/sh
# Runs one of the programs under Wine:
#
#     sh scripts/run.sh [tabform [DIR] | dlglab]      (default tabform)
#
# TABFORM runs in DIR, which must hold the script TABFORM.DLG, in any letter
# case as TABFORM finds it (TABFORM reads TABFORM.DLG and TABFORM.INI from
# its own directory, so a copy of the program is put there for the run and
# removed afterwards).  Without DIR it runs in build/run-tabform/ on a fresh
# copy of the bundled sample.  One run at a time in a directory: a second
# one there says so and stops; runs in different directories go side by side.
#
# With a DISPLAY the program is there for a person to use until it is
# closed; it runs in a Wine prefix of its own, build/wine-desktop, whose
# windows the window manager handles.  TABFORM's run then ends by printing
# what OK wrote: the DEFAULT section of TABFORM.INI, or that nothing was
# written.  Without a DISPLAY the program is shown in a virtual display,
# its window saved to build/screenshot-<program>.png, and closed again
# with its close box.
#
# TABFORM exits with 0 after OK and after Cancel, and with another code when
# it could not show its dialog; the command then says so and exits with it.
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

# in_any_case DIR NAME: the path of the file NAME in DIR, found as Windows
# finds it: the exact name first, else the name in any letter case.
in_any_case() {
    if [ -e "$1/$2" ]; then
        echo "$1/$2"
    else
        find "$1" -maxdepth 1 -iname "$2" -print | head -n 1
    fi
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
    dir=$(cd "$dir" && pwd)
    [ -n "$(in_any_case "$dir" TABFORM.DLG)" ] ||
        { echo "$dir: has no TABFORM.DLG (in any letter case)" >&2; exit 2; }
fi

"$ROOT/scripts/install-deps.sh"
echo "building $program"
"$ROOT/scripts/build.sh" win "$program"

# Where the program runs.  The directory is this run's while a lock on its
# claim file in build/runs is held (on file descriptor 9; the lock ends with
# the run, however it ends, though the helpers of a run just killed may hold
# it a moment longer).  The claim names the copy of the program placed
# there, the program's process and the virtual display it runs on, if any.
rundir=${dir:-$ROOT/build/run-$program}
mkdir -p "$ROOT/build/runs"
claim=$ROOT/build/runs/$(printf '%s' "$rundir" | cksum | tr ' ' '-')
exec 9>>"$claim"
if ! flock -w 3 9; then
    echo "$rundir: another run of scripts/run.sh is using it; close that one first" >&2
    exit 2
fi

# A run killed outright (kill -9) leaves its claim filled in.  Its copy is
# removed; its program, when still there, is stopped with its virtual
# display if it ran on one (nobody can see it), and is the user's to close
# if it is open on theirs.
clear_leftover() {
    { read -r copy; read -r was; read -r xvfb; } <"$claim" || true
    [ -n "${copy:-}" ] || return 0
    if [ -n "${was:-}" ] && tr '\0' ' ' <"/proc/$was/cmdline" 2>/dev/null | grep -qF "$copy"; then
        if [ -z "${xvfb:-}" ]; then
            echo "$rundir: the program of a run that was killed is still open there (process $was); close it first" >&2
            exit 2
        fi
        kill "$was" 2>/dev/null || true
    fi
    if [ -n "${xvfb:-}" ] && grep -q '^Xvfb' "/proc/$xvfb/cmdline" 2>/dev/null; then
        kill "$xvfb" 2>/dev/null || true
    fi
    rm -f "$copy"
    : >"$claim"
}
clear_leftover
if [ -z "$dir" ]; then
    rm -rf "$rundir"
    mkdir -p "$rundir"
    [ "$program" = tabform ] && cp "$ROOT/tabform/main/sample/TABFORM.DLG" "$rundir/"
fi
runexe=$rundir/$(basename "$exe")
own=$(in_any_case "$rundir" "$(basename "$exe")")
if [ -n "$own" ]; then
    echo "$own: $rundir holds a program of that name of its own, which this run would replace; move it away first" >&2
    exit 2
fi

# From here on, whatever happens: the program is stopped, its copy removed,
# and what was started for it stopped.
pid=""
before=$(mktemp)
finish() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -f "$runexe" "$before"
    : >"$claim"
    stop_display
}
trap finish EXIT
exit_on_signals
note_claim() { printf '%s\n%s\n%s\n' "$runexe" "$pid" "${XVFB_PID:-}" >"$claim"; }
note_claim
cp "$exe" "$runexe"

# In a virtual display the window is focused and closed with keys, and a
# Wine server keeps one desktop and foreground window, on the display that
# came first: runs side by side in one prefix would take them from each
# other, so they take turns (on file descriptor 8, like the claim).
if [ -z "$interactive" ]; then
    exec 8>>"$ROOT/build/runs/$(printf '%s' "$WINEPREFIX" | cksum | tr ' ' '-').prefix"
    if ! flock -n 8; then
        echo "another run is showing a program in the Wine prefix $WINEPREFIX; waiting for it"
        flock 8
    fi
fi

# One run's server would be stopped under another's program: none is kept.
# What is started here does not inherit the lock (9>&-): a Wine server
# lingering after the run would hold it.
WINE_PERSISTENT=no
start_display 8>&- 9>&-
note_claim
[ -f "$WINEPREFIX/system.reg" ] || echo "making the Wine prefix $WINEPREFIX (first time only, about a minute)"
start_wine 8>&- 9>&-
if [ -n "$interactive" ] && grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null 2>&1 </dev/null 8>&- 9>&-
fi

# TABFORM.INI as it was before the run: its modification time to the
# nanosecond and a copy, so that any write shows, however quick.
ini=$(in_any_case "$rundir" TABFORM.INI)
stamp() { [ -f "$ini" ] && date -r "$ini" +%s%N || echo none; }
[ -f "$ini" ] && cp "$ini" "$before"
stamp_before=$(stamp)

cd "$rundir"
"$WINE" "$runexe" >/dev/null 2>&1 </dev/null 8>&- 9>&- &
pid=$!
note_claim

# ended: waits for the program; sets rc to its exit code.
ended() {
    rc=0
    wait "$pid" 2>/dev/null || rc=$?
    pid=""
}

# not_shown WHAT: the program ended with rc without showing its dialog.
not_shown() {
    echo "$program ended with exit code $rc and did not show its dialog$1" >&2
    if [ "$program" = tabform ]; then
        echo "check the script: $BUILD_NATIVE/tools/tabcheck/tabcheck $(in_any_case "$rundir" TABFORM.DLG)" >&2
    fi
    [ "$rc" -ne 0 ] || rc=1
    exit "$rc"
}

# The DEFAULT section of TABFORM.INI, without its carriage returns.
default_section() {
    tr -d '\r' <"$ini" | awk '
        /^[ \t]*\[/ { inside = (toupper($0) ~ /^[ \t]*\[DEFAULT\]/) }
        inside'
}

if [ -n "$interactive" ]; then
    echo "$program runs on $DISPLAY in $rundir; close it to finish"
    ended
    [ "$rc" -eq 0 ] || not_shown " (its message said why)"
    if [ "$program" = tabform ]; then
        [ -f "$ini" ] || ini=$(in_any_case "$rundir" TABFORM.INI)
        if [ "$(stamp)" != "$stamp_before" ] || { [ -f "$ini" ] && ! cmp -s "$ini" "$before"; }; then
            echo "OK saved the values; the DEFAULT section of $ini now reads:"
            default_section
        elif [ -f "$ini" ]; then
            # The profile functions leave the file alone when every value
            # is the one it already holds, so OK may have been pressed.
            echo "nothing was written to $ini (Cancel, or OK on the values it held); its DEFAULT section reads:"
            default_section
        else
            echo "nothing was written: there is no $rundir/TABFORM.INI"
        fi
    fi
    exit 0
fi

# Wine names each window's X process after the program's own process.
window=""
i=0
while [ -z "$window" ]; do
    i=$((i + 1))
    if ! kill -0 "$pid" 2>/dev/null; then
        ended
        not_shown ", nor any window"
    fi
    if [ $i -gt 300 ]; then
        echo "$program: no window appeared within 30 s; stopping it" >&2
        exit 1
    fi
    sleep 0.1
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
done
sleep 1   # let it finish painting

# Written beside and then renamed, so that a run side by side never leaves
# half a picture.
shot=$ROOT/build/screenshot-$program.png
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot.$$.png"
mv "$shot.$$.png" "$shot"

# A click on the close box at the caption's right end (Wine draws the
# frame itself), as the mouse reaches a window that is not the foreground
# one, whereas keys go to the foreground window: where the prefix's server
# has its desktop on another display (a test run beside), that is not ours.
xdotool mousemove "$((X + WIDTH - 14))" "$((Y + 11))" click 1
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then
        echo "$program did not close; stopping it" >&2
        exit 1
    fi
    sleep 0.1
done
ended
[ "$rc" -eq 0 ] || not_shown "; the screenshot $shot shows the window it showed instead"
echo "screenshot of $program (no DISPLAY, so it ran in a virtual one): $shot"
