# Sourced: gives the scripts an X display.  Without one it starts Xvfb on
# a free display number and stops it (and the Wine server) on exit.
start_display() {
    if [ -n "${DISPLAY:-}" ]; then return 0; fi
    start_xvfb || return 1
    XVFB_PID=$XVFB
    export DISPLAY
    trap stop_display EXIT INT TERM
}

# start_xvfb: starts Xvfb on a free display number; sets DISPLAY and XVFB
# (its process id).  A free number is claimed with a file made only if it
# is not there, so two calls side by side never pick the same one before
# Xvfb has taken its own lock.
start_xvfb() {
    n=90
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
        if [ $i -gt 100 ]; then
            echo "Xvfb did not start" >&2
            rm -f "/tmp/.X$n-claim"
            return 1
        fi
        sleep 0.1
    done
    rm -f "/tmp/.X$n-claim"
}

stop_display() {
    stop_lanes
    "$WINESERVER" -k 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# UI tests drive a screen, a mouse and a foreground window; Wine shares
# these across one X display, even between prefixes (a window of one
# prefix takes the X focus from the other's).  A lane is a display and a
# prefix of its own, so UI tests in different lanes run side by side.
# start_lanes COUNT: lane 1 is the current display and prefix, lanes 2 ...
# COUNT get their own (made once, beside the first prefix).  Each lane is
# described in $LANES/N as shell assignments; CTest hands a UI test its
# lane through its resource allocation (scripts/wine-run.sh reads it), from
# the resource file $LANES/resources.json.
LANES=$BUILD_WIN/lanes
start_lanes() {
    rm -rf "$LANES"
    mkdir -p "$LANES"
    echo "DISPLAY='$DISPLAY' WINEPREFIX='$WINEPREFIX'" >"$LANES/1"
    makers=""
    lane=2
    while [ "$lane" -le "$1" ]; do
        (
            start_xvfb || exit 1
            echo "$XVFB" >"$LANES/$lane.xvfb"
            export DISPLAY WINEPREFIX="$WINEPREFIX-lane$lane"
            start_wine
            echo "DISPLAY='$DISPLAY' WINEPREFIX='$WINEPREFIX'" >"$LANES/$lane"
        ) &
        makers="$makers $!"
        lane=$((lane + 1))
    done
    for maker in $makers; do wait "$maker" || true; done
    ids=""
    lane=1
    while [ "$lane" -le "$1" ]; do
        [ -f "$LANES/$lane" ] && ids="$ids${ids:+, }{\"id\": \"$lane\", \"slots\": 1}"
        lane=$((lane + 1))
    done
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktops": [%s]}]}\n' "$ids" \
        >"$LANES/resources.json"
}

stop_lanes() {
    [ -d "${LANES:-}" ] || return 0
    for lane in "$LANES"/*.xvfb; do
        [ -f "$lane" ] || continue
        (. "$LANES/$(basename "$lane" .xvfb)" && "$WINESERVER" -k) 2>/dev/null || true
        kill "$(cat "$lane")" 2>/dev/null || true
        rm -f "$lane"
    done
}

# A prefix of our own, made once; the server stays up for the whole run so
# each program starts fast.  The prefix's settings (scripts/wine-prefix.reg)
# are imported again whenever that file changes.
start_wine() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$(dirname "$WINEPREFIX")"
        "$WINE" wineboot -i >/dev/null 2>&1 || true
        "$WINESERVER" -w
    fi
    install_wine_fonts
    "$WINESERVER" -p >/dev/null 2>&1 </dev/null
    import_wine_settings "$ROOT/scripts/wine-prefix.reg"
    # Start Wine's own services now, detached from our output: a service
    # started by the first test would hold that test's output pipe open.
    "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true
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
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    for f in /usr/share/wine/fonts/*; do
        [ -e "$f" ] && [ ! -e "$fonts/$(basename "$f")" ] && cp "$f" "$fonts/"
    done
    return 0
}
