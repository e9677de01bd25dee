#!/bin/sh
# tabcheck as a person runs it, natively under the sanitizers: the sample
# in each encoding an editor saves, and the scripts and places it cannot
# check.  Each answers within a second with its exit code and the line
# that says why.
#
#     sh places_test.sh TABCHECK SAMPLE
set -u
TABCHECK=$1
SAMPLE=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0

# expect CODE PATH LINE: tabcheck PATH ends within a second with CODE and
# prints LINE (after "PATH: ").
expect() {
    out=$(timeout 1 "$TABCHECK" "$2" 2>&1)
    rc=$?
    if [ "$rc" -eq "$1" ] && printf '%s\n' "$out" | grep -qxF "$2: $3"; then
        echo "ok   $2: $3"
    else
        printf 'FAIL %s: exit %s (not %s), no line "%s" in:\n%s\n' "$2" "$rc" "$1" "$3" "$out"
        status=1
    fi
}

printf '\357\273\277' >"$dir/utf8_mark.dlg"
cat "$SAMPLE" >>"$dir/utf8_mark.dlg"
{ printf '; Fran\303\247ais\n'; cat "$SAMPLE"; } >"$dir/utf8.dlg"
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$SAMPLE"; } >"$dir/utf16le.dlg"
{ printf '\376\377'; iconv -f UTF-8 -t UTF-16BE "$SAMPLE"; } >"$dir/utf16be.dlg"
sed 's/VAR=TABFORM/VAR=Tabform/' "$SAMPLE" >"$dir/wrong_name.dlg"
truncate -s 32767 "$dir/past_limit.dlg"
truncate -s 200M "$dir/huge.dlg"
mkdir "$dir/folder.dlg"
mkfifo "$dir/pipe.dlg"

expect 0 "$dir/utf8_mark.dlg" "read as UTF-8, byte order mark"
expect 0 "$dir/utf8.dlg" "read as UTF-8, no byte order mark"
expect 0 "$dir/utf16le.dlg" "read as UTF-16 LE, byte order mark"
expect 0 "$dir/utf16be.dlg" "read as UTF-16 BE, byte order mark"
expect 2 "$dir/missing.dlg" "not found"
expect 2 "$dir/wrong_name.dlg" "no DIALOG line with VAR=TABFORM: TABFORM shows no dialog"
expect 2 "$dir/past_limit.dlg" "32767 bytes or more: TABFORM reads no script that large"
expect 2 "$dir/huge.dlg" "32767 bytes or more: TABFORM reads no script that large"
expect 2 "$dir/folder.dlg" "a folder, not a file"
expect 2 /dev/zero "a device or a pipe, not a file"
expect 2 "$dir/pipe.dlg" "a device or a pipe, not a file"
# The command line: the usage for /? and --help (exit 0), and for a --dpi
# that is no number of dots per inch (exit 2); --dpi sets the screen.
for asked in '/?' --help; do
    out=$("$TABCHECK" "$asked" 2>/dev/null)
    [ $? -eq 0 ] && printf '%s\n' "$out" | grep -q '^usage: tabcheck' && echo "ok   $asked" ||
        { echo "FAIL $asked: $out"; status=1; }
done
for bad in 50 481 9x ''; do
    out=$("$TABCHECK" --dpi "$bad" "$SAMPLE" 2>&1)
    [ $? -eq 2 ] && printf '%s\n' "$out" | grep -q '^usage: tabcheck' && echo "ok   --dpi '$bad'" ||
        { echo "FAIL --dpi '$bad': $out"; status=1; }
done
printf 'DIALOG|VAR=TABFORM\nEDIT|VAR=E|WIDTH=100\nENDDIALOG\n' >"$dir/wide.dlg"
for dpi in 96 192; do
    out=$("$TABCHECK" --dpi $dpi "$dir/wide.dlg")
    printf '%s\n' "$out" | grep -q "screen at 192 dpi holds" && fits=no || fits=yes
    [ $dpi = 96 ] && want=yes || want=no
    [ $fits = $want ] && echo "ok   --dpi $dpi" || { echo "FAIL --dpi $dpi: $out"; status=1; }
done
exit $status
