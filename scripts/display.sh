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
