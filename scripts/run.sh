#!/bin/sh
# Runs one of the programs under Wine:
#
#     sh scripts/run.sh [tabform [DIR | SCRIPT [INI]] | dlglab]   (default tabform)
#
# TABFORM shows the script SCRIPT, keeping its values in INI (by default
# the script's name with .INI, beside it), or the script TABFORM.DLG of DIR
# (in any letter case, as Windows finds it), with TABFORM.INI there.  The
# script is handed to TABFORM on its command line; nothing is put in DIR.
# Without DIR it runs in build/run-tabform/ on a fresh copy of the bundled
# sample.  One run at a time on an INI: a second one there says so and
# stops; runs on different INIs go side by side.
#
# With a DISPLAY the program is there for a person to use until it is
# closed; it runs in a Wine prefix of its own, build/wine-desktop, whose
# windows the window manager handles.  TABFORM's run then ends by telling
# OK or Cancel, from its exit code, and printing the DEFAULT section of
# the INI, in the terminal's encoding.  Without a DISPLAY the program is
# shown in a virtual display, its window saved to
# build/screenshot-<program>.png, and closed again with its close box.
#
# TABFORM exits with 0 after OK and 1 after Cancel, and with another code
# when it could not show its dialog; the command then says so and exits
# with it.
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
    echo "usage: $0 [tabform [DIR | SCRIPT [INI]] | dlglab]" >&2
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

# whole PATH: PATH made absolute, its folder resolved.
whole() {
    (cd "$(dirname "$1")" && printf '%s/%s\n' "$(pwd)" "$(basename "$1")")
}

program=${1:-tabform}
target=${2:-}
case $program in
    tabform) exe=$BUILD_WIN/tabform/main/tabform.exe
             [ $# -le 3 ] || usage ;;
    dlglab)  exe=$BUILD_WIN/dlglab/demo/dlglab.exe
             [ $# -le 1 ] || usage ;;
    *) usage ;;
esac
# The script, the INI, and the INI as the command line names it (not for
# a script named alone: TABFORM forms the same name itself).
script="" ini="" ini_given=""
if [ -d "$target" ]; then
    [ $# -le 2 ] || usage
    dir=$(cd "$target" && pwd)
    script=$(in_any_case "$dir" TABFORM.DLG)
    [ -n "$script" ] || { echo "$dir: has no TABFORM.DLG (in any letter case)" >&2; exit 2; }
    # Named, so that a tabform.dlg keeps its values in TABFORM.INI too.
    ini=$dir/TABFORM.INI ini_given=$ini
elif [ -n "$target" ]; then
    [ -f "$target" ] || { echo "$target: no such file or directory" >&2; exit 2; }
    script=$(whole "$target")
    if [ $# -eq 3 ]; then
        [ -d "$(dirname "$3")" ] || { echo "$3: its folder is not there" >&2; exit 2; }
        ini=$(whole "$3") ini_given=$ini
    else
        base=$(basename "$script")
        case $base in *.*) base=${base%.*} ;; esac
        ini=$(dirname "$script")/$base.INI
    fi
fi
# TABFORM would refuse to save there; nothing to run for.
if [ -n "$ini" ] && [ -d "$ini" ]; then
    echo "$ini is a folder, not a file: TABFORM can keep no values there; move it away first" >&2
    exit 2
fi
"$ROOT/scripts/install-deps.sh"
echo "building $program"
"$ROOT/scripts/build.sh" win "$program"

# Where the program runs: the script's folder.  The INI is this run's
# while a lock on its claim file in build/runs is held (on file descriptor
# 9; the lock ends with the run, however it ends, though the helpers of a
# run just killed may hold it a moment longer).  The claim names the
# program's process and the virtual display it runs on, if any.
if [ -n "$script" ]; then
    rundir=$(dirname "$script")
else
    rundir=$ROOT/build/run-$program
fi
mkdir -p "$ROOT/build/runs"
claim=$ROOT/build/runs/$(printf '%s' "${ini:-$rundir}" | cksum | tr ' ' '-')
exec 9>>"$claim"
if ! flock -w 3 9; then
    echo "${ini:-$rundir}: another run of scripts/run.sh is using it; close that one first" >&2
    exit 2
fi

# A run killed outright (kill -9) leaves its claim filled in.  Its
# program, when still there, is stopped with its virtual display if it
# ran on one (nobody can see it), and is the user's to close if it is open
# on theirs.  A SIGTERM does not always end a Wine program (seen here), so
# the program is killed outright; nobody can have been typing into it.
clear_leftover() {
    { read -r was; read -r xvfb; } <"$claim" || true
    if [ -n "${was:-}" ] && tr '\0' ' ' <"/proc/$was/cmdline" 2>/dev/null | grep -qF "$(basename "$exe")"; then
        if [ -z "${xvfb:-}" ]; then
            echo "${ini:-$rundir}: the program of a run that was killed is still open on it (process $was); close it first" >&2
            exit 2
        fi
        kill -KILL "$was" 2>/dev/null || true
    fi
    if [ -n "${xvfb:-}" ] && grep -q '^Xvfb' "/proc/$xvfb/cmdline" 2>/dev/null; then
        kill "$xvfb" 2>/dev/null || true
    fi
    : >"$claim"
}
clear_leftover
if [ -z "$target" ]; then
    rm -rf "$rundir"
    mkdir -p "$rundir"
    if [ "$program" = tabform ]; then
        cp "$ROOT/tabform/main/sample/TABFORM.DLG" "$rundir/"
        script=$rundir/TABFORM.DLG ini=$rundir/TABFORM.INI
    fi
fi

# From here on, whatever happens: the program is stopped, and what was
# started for it stopped.
pid=""
finish() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    : >"$claim"
    stop_display
}
trap finish EXIT
exit_on_signals
note_claim() { printf '%s\n%s\n' "$pid" "${XVFB_PID:-}" >"$claim"; }
note_claim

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

# A Unix path as Wine's drive Z: names it.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

cd "$rundir"
if [ "$program" = tabform ]; then
    set -- "$(windows_path "$script")"
    [ -z "$ini_given" ] || set -- "$1" "$(windows_path "$ini_given")"
else
    set --
fi
"$WINE" "$exe" "$@" >/dev/null 2>&1 </dev/null 8>&- 9>&- &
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
        echo "check the script: $BUILD_NATIVE/tools/tabcheck/tabcheck $script" >&2
    fi
    exit "$rc"
}

# The ANSI code page that Wine takes from the locale, as iconv names it.
ansi_code_page() {
    case ${LC_ALL:-${LC_CTYPE:-${LANG:-C}}} in
        ru* | uk* | be* | bg* | sr* | mk*) echo CP1251 ;;
        pl* | cs* | sk* | hu* | sl* | hr* | ro* | sq*) echo CP1250 ;;
        el*) echo CP1253 ;;
        tr* | az*) echo CP1254 ;;
        he*) echo CP1255 ;;
        ar* | fa* | ur*) echo CP1256 ;;
        et* | lv* | lt*) echo CP1257 ;;
        vi*) echo CP1258 ;;
        th*) echo CP874 ;;
        ja*) echo CP932 ;;
        zh_TW* | zh_HK*) echo CP950 ;;
        zh*) echo CP936 ;;
        ko*) echo CP949 ;;
        *) echo CP1252 ;;
    esac
}

# The INI's text in the terminal's encoding: from UTF-16 or UTF-8 where
# its byte order mark says so, else from the ANSI code page, as the
# profile functions read it.
ini_text() {
    case $(head -c 3 "$ini" | od -An -tx1 | tr -d ' \n') in
        fffe*) from=UTF-16 ;;
        feff*) from=UTF-16 ;;
        efbbbf) from=UTF-8 ;;
        *) from=$(ansi_code_page) ;;
    esac
    iconv -c -f "$from" -t "$(locale charmap 2>/dev/null || echo UTF-8)" <"$ini" |
        sed '1s/^\xEF\xBB\xBF//'
}

# The DEFAULT section of the INI, without its carriage returns.
default_section() {
    ini_text | tr -d '\r' | awk '
        /^[ \t]*\[/ { inside = (toupper($0) ~ /^[ \t]*\[DEFAULT\]/) }
        inside'
}

# What the INI holds now, after `what` happened; found in any letter case,
# as TABFORM finds it.
tell_ini() {
    found=$(in_any_case "$(dirname "$ini")" "$(basename "$ini")")
    ini=${found:-$ini}
    if [ -d "$ini" ]; then
        echo "$1; $ini is a folder, not a file, so TABFORM can keep no values there"
    elif [ -f "$ini" ]; then
        echo "$1; the DEFAULT section of $ini reads:"
        default_section
    else
        echo "$1; there is no $ini"
    fi
}

if [ -n "$interactive" ]; then
    echo "$program runs on $DISPLAY in $rundir; close it to finish"
    ended
    if [ "$program" = tabform ]; then
        case $rc in
            0) tell_ini "OK saved the values" ;;
            1) tell_ini "Cancel: nothing was saved" ;;
            *) not_shown " (its message said why)" ;;
        esac
    else
        [ "$rc" -eq 0 ] || not_shown " (its message said why)"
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
# TABFORM takes its close box for Cancel.
closed=0
[ "$program" = tabform ] && closed=1
[ "$rc" -eq "$closed" ] || not_shown "; the screenshot $shot shows the window it showed instead"
echo "screenshot of $program (no DISPLAY, so it ran in a virtual one): $shot"
[ "$program" != tabform ] || tell_ini "closed with its close box, which is Cancel: nothing was saved"
