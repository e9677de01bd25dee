# Sourced: gives the scripts an X display.  Without one it starts Xvfb on
# a free display number and stops it (and the Wine server) on exit.
start_display() {
    if [ -n "${DISPLAY:-}" ]; then return 0; fi
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    i=0
    until xdpyinfo >/dev/null 2>&1; do
        i=$((i + 1)); [ $i -gt 100 ] && { echo "Xvfb did not start" >&2; return 1; }
        sleep 0.1
    done
    trap stop_display EXIT INT TERM
}

stop_display() {
    "$WINESERVER" -k 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# A prefix of our own, made once; the server stays up for the whole run so
# each program starts fast.
start_wine() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$(dirname "$WINEPREFIX")"
        "$WINE" wineboot -i >/dev/null 2>&1 || true
        "$WINESERVER" -w
    fi
    "$WINESERVER" -p >/dev/null 2>&1 </dev/null
    # Start Wine's own services now, detached from our output: a service
    # started by the first test would hold that test's output pipe open.
    "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true
}
