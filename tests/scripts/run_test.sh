#!/bin/sh
# scripts/run.sh as a user meets it without a display: the script of a
# directory found in any letter case, or a script of any name with its INI,
# handed to TABFORM on its command line and nothing put in the directory;
# a program that shows no dialog reported with its exit code; the stored
# values printed in the terminal's encoding; a folder where the INI should
# be told; one run at a time on an INI, and a killed run's program stopped
# by the next.  Runs in the test's lane's prefix, each run on a virtual
# display of its own.
set -u
. "$(dirname "$0")/../support/lanetest.sh"
unset DISPLAY
export WINEPREFIX
RUN="$ROOT/scripts/run.sh"
SAMPLE="$ROOT/tabform/main/sample/TABFORM.DLG"

# expect NAME RC PATTERN DIR|SCRIPT [INI]: the run ends with RC (or, for
# "nonzero", any other than 0), says PATTERN and puts no tabform.exe in the
# script's directory.
expect() {
    name=$1 code=$2 pattern=$3
    shift 3
    out=$(sh "$RUN" tabform "$@" 2>&1)
    rc=$?
    case $code in
        nonzero) [ "$rc" -ne 0 ] || fail "$name: exit code 0" ;;
        *) [ "$rc" -eq "$code" ] || fail "$name: exit code $rc, not $code" ;;
    esac
    echo "$out" | grep -q "$pattern" || fail "$name: no \"$pattern\" in: $out"
    folder=$1
    [ -d "$folder" ] || folder=$(dirname "$1")
    [ ! -e "$folder/tabform.exe" ] || fail "$name: a copy of the program is put in $folder"
}

mkdir "$work/lower" "$work/nodefinition" "$work/empty" "$work/own"
cp "$SAMPLE" "$work/lower/tabform.dlg"
printf 'DIALOG|VAR=OTHER|LABEL=Other\nENDDIALOG\n' >"$work/nodefinition/Tabform.Dlg"
cp "$SAMPLE" "$work/own/TABFORM.DLG"
echo "the user's own" >"$work/own/TABFORM.EXE"

expect "script in lower case" 0 "screenshot of tabform" "$work/lower"
echo "$out" | grep -q "Cancel: nothing was saved; there is no $work/lower/TABFORM.INI" ||
    fail "script in lower case: the close box not told as Cancel: $out"
expect "no definition" nonzero "did not show its dialog" "$work/nodefinition"
echo "$out" | grep -q "nothing was saved" && fail "no definition: says nothing was saved"
expect "no script" 2 "has no TABFORM.DLG" "$work/empty"
expect "program of its own" 0 "screenshot of tabform" "$work/own"
[ "$(cat "$work/own/TABFORM.EXE")" = "the user's own" ] || fail "own program: replaced"

# A script of any name in a folder with blanks and accents, its INI
# beside it or named; the stored values printed in the terminal's
# encoding, from the code page of an ANSI INI and from a UTF-16 one.
forms="$work/Mes Formulaires été"
mkdir "$forms"
cp "$SAMPLE" "$forms/order.dlg"
printf '[DEFAULT]\r\nSERVER=M\374llerstra\337e\r\n' >"$forms/order.INI"
expect "named script" 0 "SERVER=Müllerstraße" "$forms/order.dlg"
{ printf '\377\376'; printf '[DEFAULT]\r\nSERVER=Иван\r\n' | iconv -f UTF-8 -t UTF-16LE; } \
    >"$work/values.ini"
expect "named INI in UTF-16" 0 "SERVER=Иван" "$forms/order.dlg" "$work/values.ini"
echo "$out" | grep -qF "$work/values.ini" || fail "named INI: not the one read: $out"
mkdir "$forms/folder.INI"
cp "$SAMPLE" "$forms/folder.dlg"
expect "a folder for the INI" 2 "is a folder, not a file" "$forms/folder.dlg"
mkdir "$work/lower/TABFORM.INI"
expect "a folder TABFORM.INI" 2 "is a folder, not a file" "$work/lower"
rmdir "$work/lower/TABFORM.INI"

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

# A run killed outright leaves its program open on its virtual display;
# the next run on that INI stops it.
sh "$RUN" tabform "$work/lower" >/dev/null 2>&1 &
killed=$!
shown="Z:$(printf '%s' "$work/lower" | tr / '\\')"
running() { ps -eo pid=,args= | grep -F "$shown" | grep -F tabform.exe | grep -v grep | awk '{ print $1 }'; }
# Killed once its claim names the program, as the run writes it just
# after the start.
claim="$ROOT/build/runs/$(printf '%s' "$work/lower/TABFORM.INI" | cksum | tr ' ' '-')"
i=0
until { [ -n "$(running)" ] && [ -n "$(head -n 1 "$claim" 2>/dev/null)" ]; } || [ $i -gt 300 ]; do
    sleep 0.1
    i=$((i + 1))
done
left=$(running)
[ -n "$left" ] || fail "killed run: the program did not start"
# A DIR's INI is TABFORM.INI, whatever the letters of its script.
ps -o args= -p "$left" | grep -qF 'lower\TABFORM.INI' ||
    fail "the INI of a DIR with tabform.dlg is not named TABFORM.INI: $(ps -o args= -p "$left")"
kill -KILL "$killed"
wait "$killed" 2>/dev/null
expect "run after a killed one" 0 "screenshot of tabform" "$work/lower"
# A program that ended may wait a while as a zombie for its new parent.
for was in $left; do
    case $(ps -o stat= -p "$was") in
        "" | Z*) ;;
        *) fail "killed run: its program is still running: $(ps -o pid=,stat=,args= -p "$was")" ;;
    esac
done

echo "$failures failed"
[ "$failures" -eq 0 ]
