#!/bin/sh
# scripts/run.sh as a user meets it without a display: the script found in
# any letter case, a program that shows no dialog reported with its exit
# code, one run at a time in a directory, and the copy of the program gone
# however a run ends.  Runs in the test's lane's prefix, each run on a
# virtual display of its own.
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/env.sh"
use_test_lane
unset DISPLAY
export WINEPREFIX
RUN="$ROOT/scripts/run.sh"
SAMPLE="$ROOT/tabform/main/sample/TABFORM.DLG"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# expect NAME RC PATTERN DIR: a run in DIR ends with RC (or, for "nonzero",
# any other than 0), says PATTERN and leaves no tabform.exe behind.
expect() {
    out=$(sh "$RUN" tabform "$4" 2>&1)
    rc=$?
    case $2 in
        nonzero) [ "$rc" -ne 0 ] || fail "$1: exit code 0" ;;
        *) [ "$rc" -eq "$2" ] || fail "$1: exit code $rc, not $2" ;;
    esac
    echo "$out" | grep -q "$3" || fail "$1: no \"$3\" in: $out"
    [ ! -e "$4/tabform.exe" ] || fail "$1: the copy of the program is left in $4"
}

mkdir "$work/lower" "$work/nodefinition" "$work/empty" "$work/own"
cp "$SAMPLE" "$work/lower/tabform.dlg"
printf 'DIALOG|VAR=OTHER|LABEL=Other\nENDDIALOG\n' >"$work/nodefinition/Tabform.Dlg"
cp "$SAMPLE" "$work/own/TABFORM.DLG"
echo "the user's own" >"$work/own/TABFORM.EXE"

expect "script in lower case" 0 "screenshot of tabform" "$work/lower"
expect "no definition" nonzero "did not show its dialog" "$work/nodefinition"
echo "$out" | grep -q "nothing was written" && fail "no definition: says nothing was written"
expect "no script" 2 "has no TABFORM.DLG" "$work/empty"
out=$(sh "$RUN" tabform "$work/own" 2>&1)
[ $? -eq 2 ] && echo "$out" | grep -q "of its own" || fail "own program: $out"
[ "$(cat "$work/own/TABFORM.EXE")" = "the user's own" ] || fail "own program: replaced"

# Two runs at once in one directory: the second says why; the first is
# not disturbed.  The first is held while it waits for its turn on the
# prefix, which the test takes first, as a run beside would.
turn="$ROOT/build/runs/$(printf '%s' "$WINEPREFIX" | cksum | tr ' ' '-').prefix"
mkdir -p "$ROOT/build/runs"
exec 7>>"$turn"
flock 7
sh "$RUN" tabform "$work/lower" >"$work/first" 2>&1 7>&- &
first=$!
i=0
until grep -q "waiting for it" "$work/first" || [ $i -gt 300 ]; do sleep 0.1; i=$((i + 1)); done
grep -q "waiting for it" "$work/first" || fail "first run: does not say that it waits: $(cat "$work/first")"
out=$(sh "$RUN" tabform "$work/lower" 2>&1 7>&-)
rc=$?
exec 7>&-
[ "$rc" -eq 2 ] && echo "$out" | grep -q "another run" || fail "second run ($rc): $out"
wait "$first" || fail "first run beside a second: $(cat "$work/first")"
[ ! -e "$work/lower/tabform.exe" ] || fail "two runs: the copy of the program is left"

# A run killed outright leaves its copy; the next run there removes it.
sh "$RUN" tabform "$work/lower" >/dev/null 2>&1 &
killed=$!
i=0
until pgrep -f "$work/lower/tabform.exe" >/dev/null || [ $i -gt 300 ]; do sleep 0.1; i=$((i + 1)); done
kill -KILL "$killed"
wait "$killed" 2>/dev/null
[ -e "$work/lower/tabform.exe" ] || fail "killed run: no copy was there to test with"
expect "run after a killed one" 0 "screenshot of tabform" "$work/lower"

echo "$failures failed"
[ "$failures" -eq 0 ]
