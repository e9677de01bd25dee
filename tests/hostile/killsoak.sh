#!/bin/sh
# kill -9 at random moments of a save: ROUNDS times (300 when not given)
# the real tabform.exe saves a 1 MB INI of 300 sections and is killed with
# SIGKILL somewhere between its OK and a little after the time a whole save
# takes.  After each kill the program's next load pass must find the file
# whole, the old one or the new one (every byte outside [DEFAULT] as it
# was, the fields all of one save), and nothing left beside it.  What the
# kill itself left is counted: whole, or cut with its repair copy beside
# it, which the next pass completes.  A plain INI is replaced by each save,
# so a kill leaves it whole; with "linked" the INI has a second link, and
# each save writes it in place with its repair copy.
#
#   sh tests/hostile/killsoak.sh [ROUNDS [linked]]
# Run by hand it builds nothing: it needs a build (sh scripts/build.sh).
set -eu
ROUNDS=${1:-300}
LINKED=${2:-}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/env.sh"
use_test_lane
if [ -z "${DISPLAY:-}" ]; then
    . "$ROOT/scripts/display.sh"
    start_display
    start_wine
fi
work=$BUILD_WIN/tests/hostile/killsoak-$$
rm -rf "$work"
mkdir -p "$work/dir"
# Copies, so a build while the soak runs changes nothing under it.
cp "$BUILD_WIN/tabform/main/tabform.exe" "$work/dir/"
cp "$BUILD_WIN/tests/hostile/tabformdrive.exe" "$work/"
DRIVE=$work/tabformdrive.exe
dir="Z:$(echo "$work/dir" | tr / '\\')"

drive() { "$WINE" "$DRIVE" "$@" </dev/null 2>/dev/null; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
random_below() { echo $(($(od -An -N4 -tu4 /dev/urandom) % $1)); }

drive prepare "$dir" 300 1000000
[ "$LINKED" != linked ] || ln "$work/dir/TABFORM.INI" "$work/second-link.ini"
# One save not killed: its file is the reference outside [DEFAULT], and it
# tells how long a save takes.
"$WINE" "$work/dir/tabform.exe" </dev/null >/dev/null 2>&1 &
pid=$!
drive post "$dir" r0
start=$(now_ms)
wait "$pid"
took=$(($(now_ms) - start))
cp "$work/dir/TABFORM.INI" "$work/reference.ini"
reference="Z:$(echo "$work/reference.ini" | tr / '\\')"
echo "a whole save took $took ms"

committed=r0
whole=0 cut=0 saved=0 failed=0
round=1
while [ "$round" -le "$ROUNDS" ]; do
    "$WINE" "$work/dir/tabform.exe" </dev/null >/dev/null 2>&1 &
    pid=$!
    drive post "$dir" "r$round"
    delay=$(random_below $((took * 3 / 2 + 1)))
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if seen=$(drive check "$dir" "$reference" "$committed" "r$round"); then
        case $seen in *"raw whole"*) whole=$((whole + 1)) ;; *) cut=$((cut + 1)) ;; esac
        committed=$(echo "$seen" | sed -n 's/.*fields \([^,]*\),.*/\1/p')
        [ "$committed" != "r$round" ] || saved=$((saved + 1))
    else
        failed=$((failed + 1))
        echo "round $round, killed after $delay ms: $seen"
    fi
    round=$((round + 1))
done
# The scratch copies in the user's temporary folder: a kill leaves one,
# the next pass removes it.
left=$(find "$WINEPREFIX/drive_c/users/$(id -un)" -maxdepth 3 -name 'tabform-*.tmp' | wc -l)
if [ "$left" -ne 0 ]; then
    echo "$left scratch copies left in the temporary folder"
    failed=$((failed + 1))
fi
if [ "$LINKED" = linked ] && ! cmp -s "$work/dir/TABFORM.INI" "$work/second-link.ini"; then
    echo "the second link no longer is the file"
    failed=$((failed + 1))
fi
echo "killsoak${LINKED:+ ($LINKED)}: $ROUNDS rounds, $saved found the new file and the rest the" \
     "old one; the kill left $whole whole, $cut cut with its repair copy; $failed failed"
[ "$failed" -eq 0 ] || exit 1
rm -rf "$work"
