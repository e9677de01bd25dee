# Sourced: gives the scripts an X display and a Wine server, and stops
# again exactly what it started (stop_display).  A script that sources it
# sets the clean-up itself, e.g. `trap stop_display EXIT` and
# exit_on_signals.

# start_display: without a DISPLAY, starts Xvfb (see start_xvfb) for this
# shell and its children.
start_display() {
    if [ -n "${DISPLAY:-}" ]; then return 0; fi
    start_xvfb || return 1
    XVFB_PID=$XVFB
    export DISPLAY
}

# start_xvfb: starts Xvfb on the first free display number from
# FIRST_DISPLAY (default 90) on; sets DISPLAY and XVFB (its process id).  A
# free number is claimed with a file made only if it is not there, so two
# calls side by side never pick the same one before Xvfb has taken its own
# lock.
start_xvfb() {
    n=${FIRST_DISPLAY:-90}
    case $n in
        '' | *[!0-9]*) echo "FIRST_DISPLAY must be a display number, not '$n'" >&2; return 1 ;;
    esac
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
          ! (set -C; : >"/tmp/.X$n-claim") 2>/dev/null; do
        n=$((n + 1))
    done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    DISPLAY=":$n"
    i=0
    until DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; do
        i=$((i + 1))
        # Up to 30 s: on a machine busy with builds Xvfb may be slow to answer.
        if [ $i -gt 300 ] || ! kill -0 "$XVFB" 2>/dev/null; then
            echo "Xvfb did not start on display :$n" >&2
            kill "$XVFB" 2>/dev/null || true
            rm -f "/tmp/.X$n-claim"
            return 1
        fi
        sleep 0.1
    done
    rm -f "/tmp/.X$n-claim"
}

# stop_display: stops the lanes, the Wine server that start_wine started
# and the Xvfb that start_display started; a display or server that was
# there before is left alone.
stop_display() {
    stop_lanes
    if [ -n "${WINE_SERVER_OURS:-}" ]; then
        WINEPREFIX=$WINE_SERVER_OURS "$WINESERVER" -k 2>/dev/null || true
        WINE_SERVER_OURS=""
    fi
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}

# exit_on_signals: a hang-up, Ctrl+C or kill ends the script through its
# EXIT trap, with the shell's usual status for the signal.
exit_on_signals() {
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# UI tests drive a screen, a mouse and a foreground window; Wine shares
# these across one X display, even between prefixes (a window of one
# prefix takes the X focus from the other's).  A lane is a display and a
# prefix of its own, so UI tests in different lanes run side by side.
# CTest hands a UI test its lane through its resource allocation
# (scripts/wine-run.sh reads it): by default from the build's one-lane
# file (cmake/testing.cmake), or from the file that start_lanes writes.
# start_lanes COUNT: lane 1 is the current display and prefix, lanes 2 ...
# COUNT get their own (made once, beside the first prefix), each described
# in $LANES/N as shell assignments; $LANES/resources.json lists the lanes
# that could be made.
LANES=$BUILD_WIN/lanes
start_lanes() {
    LANES_OURS=yes
    rm -rf "$LANES"
    mkdir -p "$LANES"
    makers=""
    lane=2
    while [ "$lane" -le "$1" ]; do
        (
            start_xvfb || exit 1
            export DISPLAY WINEPREFIX="$WINEPREFIX-lane$lane"
            echo "DISPLAY='$DISPLAY' WINEPREFIX='$WINEPREFIX' XVFB='$XVFB'" >"$LANES/$lane"
            start_wine
            : >"$LANES/$lane.ready"
        ) &
        makers="$makers $!"
        lane=$((lane + 1))
    done
    for maker in $makers; do wait "$maker" || true; done
    ids='{"id": "1", "slots": 1}'
    lane=2
    while [ "$lane" -le "$1" ]; do
        if [ -f "$LANES/$lane.ready" ]; then
            ids="$ids, {\"id\": \"$lane\", \"slots\": 1}"
        else
            echo "lane $lane (its own display and Wine prefix) could not be made; running without it" >&2
        fi
        lane=$((lane + 1))
    done
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": [%s]}]}\n' "$ids" \
        >"$LANES/resources.json"
}

# stop_lanes: the lanes that start_lanes made are this script's own: all
# their Wine servers and displays are stopped, and the lane files go.
stop_lanes() {
    [ -n "${LANES_OURS:-}" ] || return 0
    LANES_OURS=""
    for lane in "$LANES"/*; do
        case ${lane##*/} in '' | *[!0-9]*) continue ;; esac
        (
            . "$lane"
            export WINEPREFIX
            "$WINESERVER" -k 2>/dev/null || true
            kill "$XVFB" 2>/dev/null || true
        )
    done
    rm -rf "$LANES"
}

# A prefix of our own, made once; its settings (scripts/wine-prefix.reg)
# are imported again whenever that file changes.
#
# The server is made persistent (wineserver -p), so it stays up for the
# whole run and each program starts fast; stop_display stops it.  When the
# prefix has a server already (another run's, or one still closing),
# wineserver -p exits with 2 and that one serves: it is not ours to stop.
# With WINE_PERSISTENT=no no server is started here: programs start one,
# which ends by itself three seconds after the last of them.
start_wine() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$(dirname "$WINEPREFIX")"
        "$WINE" wineboot -i >/dev/null 2>&1 </dev/null || true
        "$WINESERVER" -w
    fi
    install_wine_fonts
    if [ "${WINE_PERSISTENT:-yes}" != no ]; then
        rc=0
        "$WINESERVER" -p >/dev/null 2>&1 </dev/null || rc=$?
        case $rc in
            0) WINE_SERVER_OURS=$WINEPREFIX ;;
            2) ;;
            *) echo "wineserver -p failed with $rc for the prefix $WINEPREFIX" >&2; return 1 ;;
        esac
    fi
    import_wine_settings "$ROOT/scripts/wine-prefix.reg"
    # Start Wine's own services now, detached from our output: a service
    # started by the first test would hold that test's output pipe open.
    "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true
    keep_desktop
}

# keep_desktop: in a prefix whose server start_wine started, the built
# desktop keeper (tests/support/desktopkeeper_win.cpp) holds the desktop
# open until that server is stopped.  Without it Wine closes the desktop
# whenever the prefix is idle for a second, and the next program starts
# it again as its own child, handing it the handles it inherited.
#
# It is waited for until it holds the desktop (it makes the file named on
# its command line then): the desktop of `cmd /c exit` closes a second
# later, and a loaded machine can take longer than that to start the
# keeper; a test program started meanwhile on a display of its own would
# start the prefix's desktop there, and after that display every program
# of the prefix would end with an X error.
keep_desktop() {
    keeper=$BUILD_WIN/tests/support/desktop_keeper.exe
    [ "${WINE_SERVER_OURS:-}" = "$WINEPREFIX" ] && [ -f "$keeper" ] || return 0
    ready=$WINEPREFIX/desktop-keeper.ready
    rm -f "$ready"
    "$WINE" "$keeper" "$(printf 'Z:%s' "$ready" | tr / '\\')" >/dev/null 2>&1 </dev/null &
    held=$!
    i=0
    until [ -e "$ready" ]; do
        i=$((i + 1))
        if [ $i -gt 600 ] || ! kill -0 "$held" 2>/dev/null; then
            echo "the desktop keeper did not start in the Wine prefix $WINEPREFIX" >&2
            return 0
        fi
        sleep 0.1
    done
    rm -f "$ready"
}

# import_wine_settings FILE: imports a .reg file into the prefix once per
# version of the file (a copy of the imported file is kept in the prefix).
import_wine_settings() {
    stamp="$WINEPREFIX/$(basename "$1").imported"
    cmp -s "$1" "$stamp" 2>/dev/null && return 0
    (cd "$(dirname "$1")" && "$WINE" regedit /S "$(basename "$1")" >/dev/null 2>&1 </dev/null)
    cp "$1" "$stamp"
}

# Wine's own fonts ("MS Sans Serif", Tahoma, Marlett, ...) come with
# fonts-wine in Wine's data folder, but Debian 12's Wine looks them up
# there through a malformed path ("Z:\usr\share\wine\../fonts") and never
# finds them.  Copies in the prefix's Fonts folder are found, as on an
# installation whose data folder works.
install_wine_fonts() {
    prefixfonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$prefixfonts"
    for f in /usr/share/wine/fonts/*; do
        [ -e "$f" ] && [ ! -e "$prefixfonts/$(basename "$f")" ] && cp "$f" "$prefixfonts/"
    done
    return 0
}
