#!/bin/sh
# The two examples of docs/scripts.md's command line section, as a user
# runs them: the batch file under Wine's cmd, beside tabform.exe in a folder
# whose name has blanks and accents, and the Linux shell script with wine;
# each answered with Enter (OK) and with Escape (Cancel), which it must tell
# apart.  The batch file of release/README.txt is the same as the docs'.
#   examples_test.sh TABFORM_EXE
set -u
. "$(dirname "$0")/../support/lanetest.sh"
export DISPLAY WINEPREFIX
# Wine turns the Unix folder's name into Windows letters by the locale.
export LC_ALL=C.UTF-8
exe=$1
docs=$ROOT/docs/scripts.md

# example FIRST: the indented block of the docs that begins with the line
# FIRST, without its indent.
example() {
    awk -v first="    $1" '
        $0 == first { inside = 1 }
        inside && !/^    / { exit }
        inside { print substr($0, 5) }' "$docs"
}

place="$work/Mes Formulaires été"
mkdir "$place"
cp "$exe" "$place/tabform.exe"
printf 'DIALOG|VAR=TABFORM|LABEL=Order|OK=OK|CANCEL=Cancel\r\nEDIT|VAR=ITEM|LABEL=Item:|WIDTH=30\r\nENDDIALOG\r\n' \
    >"$place/order.dlg"
example "@echo off" | sed 's/$/\r/' >"$place/order.bat"
example "#!/bin/sh" >"$place/order.sh"
[ "$(wc -l <"$place/order.bat")" -gt 5 ] || fail "no batch example in $docs"
[ "$(wc -l <"$place/order.sh")" -gt 5 ] || fail "no shell example in $docs"
tr -d '\r' <"$place/order.bat" | while IFS= read -r line; do
    tr -d '\r' <"$ROOT/release/README.txt" | grep -qxF "      $line" ||
        echo "release/README.txt lacks the batch line: $line"
done | grep . && fail "the batch file of release/README.txt differs"

# answer KEY RC SAYS COMMAND...: runs COMMAND in the folder, presses KEY in
# the dialog it shows; the command ends with RC and prints SAYS.
answer() {
    key=$1 rc=$2 says=$3
    shift 3
    (cd "$place" && "$@" >"$work/out" 2>&1) &
    run=$!
    window=""
    i=0
    until [ -n "$window" ] || [ $i -gt 200 ]; do
        sleep 0.1
        i=$((i + 1))
        window=$(xdotool search --onlyvisible --name '^Order$' 2>/dev/null | head -n 1)
    done
    if [ -z "$window" ]; then
        fail "$*: no dialog: $(cat "$work/out")"
        kill "$run" 2>/dev/null
        return
    fi
    # The dialog has the focus; Wine takes the key as a user's.
    i=0
    while kill -0 "$run" 2>/dev/null && [ $i -lt 100 ]; do
        [ $((i % 20)) -eq 0 ] && xdotool key "$key"
        sleep 0.1
        i=$((i + 1))
    done
    wait "$run"
    got=$?
    [ "$got" -eq "$rc" ] || fail "$* after $key: exit code $got, not $rc: $(cat "$work/out")"
    grep -q "$says" "$work/out" || fail "$* after $key: no \"$says\" in: $(cat "$work/out")"
}

answer Escape 1 "Cancelled: nothing was saved." "$WINE" cmd /c order.bat
[ ! -e "$place/order.INI" ] || fail "Cancel in the batch file wrote order.INI"
answer Return 0 "OK: the details are in order.INI." "$WINE" cmd /c order.bat
[ -e "$place/order.INI" ] || fail "OK in the batch file wrote no order.INI"
export WINE
answer Escape 1 "Cancelled: nothing was saved." sh -c 'wine() { "$WINE" "$@"; }; . ./order.sh'
answer Return 0 "OK: the details are in order.INI." sh -c 'wine() { "$WINE" "$@"; }; . ./order.sh'
# No dialog: the script gone.
rm "$place/order.dlg"
(cd "$place" && "$WINE" cmd /c order.bat >"$work/out" 2>&1) &
run=$!
i=0
until ! kill -0 "$run" 2>/dev/null || [ $i -gt 200 ]; do
    sleep 0.1
    i=$((i + 1))
    [ $((i % 20)) -eq 0 ] && xdotool key Return
done
wait "$run"
got=$?
[ "$got" -eq 2 ] && grep -q "No dialog could be shown." "$work/out" ||
    fail "a missing script in the batch file: exit code $got: $(cat "$work/out")"

echo "$failures failed"
[ "$failures" -eq 0 ]
