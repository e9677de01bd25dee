#!/bin/sh
# One case of what a save of the real tabform.exe leaves around its INI, as
# another program, another user, a reader and a later run meet it; a kill
# at an exact moment is made by delaying the program's calls on the INI
# with strace's fault injection and killing it while it waits.
#
#   sh tests/hostile/savecases.sh CASE [ROUNDS]      (after a build)
#
# completed      a kill before the file is written: the next opening
#                completes the save from its repair copy
# cut-tail       a kill after the file was written, before it was cut to
#                its new, shorter length (the write delayed on its way back):
#                the next opening completes it
# revert-write, revert-append, revert-edit, revert-backup, revert-linked
#                a kill, then another program's write, an append, an edit
#                in place, a backup put back after a removal, under the
#                file's index, a save through a second folder's link to the
#                same file: the next opening (Cancel)
#                keeps that change, keeps the copy as .not-applied and says so
# planted-owner, planted-writable, planted-huge
#                the repair copy of a kill, then owned by another user in a
#                sticky shared folder, writable by others, or grown to 600 MB:
#                never applied, and the opening is no slower
# secret         a private (0600) 1 MB INI saved and killed: no file made in
#                its folder or the temporary folder is readable by others
# readers        a reader outside TABFORM reads the 1 MB INI in a loop while
#                ROUNDS saves (100 when not given) replace it: every content
#                it reads is a whole file
# quota          every write into the file fails: "Nothing was saved", and
#                no later start saves it
# quota-cut      the file written but its flush failing, and its old bytes
#                not written back: the same, and the next start puts them back
# replaced-waiting
#                the INI replaced by a rename while the save waits for its
#                lock: the save goes into the new file
set -eu
CASE=$1
ROUNDS=${2:-100}
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/env.sh"
use_test_lane
if [ -z "${DISPLAY:-}" ]; then
    . "$ROOT/scripts/display.sh"
    start_display
    start_wine
fi
command -v strace >/dev/null || { echo "skipped: no strace"; exit 0; }

work=$BUILD_WIN/tests/hostile/savecases/$CASE
rm -rf "$work"
mkdir -p "$work/dir"
cp "$BUILD_WIN/tests/hostile/tabformdrive.exe" "$work/"
dir=$work/dir
ini=$dir/TABFORM.INI
failures=0

winpath() { printf 'Z:%s\n' "$(printf '%s' "$1" | tr / '\\')"; }
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
drive() { "$WINE" "$work/tabformdrive.exe" "$@" </dev/null 2>/dev/null; }
# app DIR SECTIONS BYTES: the program, the fields' script and an INI in DIR.
app() {
    mkdir -p "$1"
    cp "$BUILD_WIN/tabform/main/tabform.exe" "$1/"
    drive prepare "$(winpath "$1")" "$2" "$3"
}
# holds FILE TAG: the file holds the fields tagged TAG (E0 and E11).
holds() { grep -aq "^E0=$2 0" "$1" && grep -aq "^E11=$2 11" "$1"; }
# copies DIR: the repair copies in DIR (scratch copies end in .tmp).
copies() { ls -A "$1" | grep -E '[.]~tabform-[0-9a-f]{16}([.]not-applied)?$' || true; }
# program DIR: the process id of the program running in DIR (Wine may give
# it a session of its own, so it is found by its working folder).
program() {
    for p in /proc/[0-9]*; do
        if [ "$(cat "$p/comm" 2>/dev/null)" = tabform.exe ] &&
            [ "$(readlink "$p/cwd" 2>/dev/null)" = "$1" ]; then
            echo "${p#/proc/}"
            return
        fi
    done
}
# traced DIR CALLS INJECTION: starts the program in DIR with strace
# injecting INJECTION into CALLS on DIR/TABFORM.INI.
traced() {
    (cd "$1" && exec strace -f -qq -o /dev/null -P "$1/TABFORM.INI" -e trace="$2" \
        -e inject="$2:$3" "$WINE" "$1/tabform.exe" </dev/null >/dev/null 2>&1) &
    tracer=$!
}
# wait_until COMMAND...: polls it for up to 30 s.
wait_until() {
    i=0
    while ! "$@"; do
        i=$((i + 1))
        [ $i -lt 300 ] || return 1
        sleep 0.1
    done
}
journal_whole() {
    j=$(copies "$dir")
    [ -n "$j" ] && [ "$(stat -c %s "$dir/$j")" -gt 112 ]
}
ini_changed() { ! cmp -s "$ini" "$work/old.ini"; }
kill_program() {
    pid=$(program "$1") || true
    [ -n "$pid" ] || fail "the program was not running"
    [ -z "$pid" ] || kill -9 "$pid"
    # strace sleeps out its delay before it sees the end: it goes too.
    sleep 0.2
    kill -9 "$tracer" 2>/dev/null || true
    wait "$tracer" 2>/dev/null || true
}
# kill_while_writing TAG: saves TAG in place and kills the program while
# its first write into the file waits: the file is the old one, the repair
# copy whole beside it.
kill_while_writing() {
    cp "$ini" "$work/old.ini"
    traced "$dir" write,pwrite64 delay_enter=30000000
    drive post "$(winpath "$dir")" "$1" >/dev/null || fail "no dialog to save $1"
    wait_until journal_whole || fail "no repair copy came"
    sleep 0.3
    kill_program "$dir"
    cmp -s "$ini" "$work/old.ini" || fail "the kill came after the write"
    [ -n "$(copies "$dir")" ] || fail "the kill left no repair copy"
}
# opened: opens the program in DIR and cancels; its messages in $told.
opened() { told=$(drive open "$(winpath "$dir")") || fail "the opening failed: $told"; }
# kept_unapplied: after the opening, the file as it was before it, the copy
# kept under its new name and the user told where.
kept_unapplied() {
    cmp -s "$ini" "$work/changed.ini" || fail "the opening changed the file"
    kept=$(copies "$dir")
    case $kept in
    *.not-applied) ;;
    *) fail "the copy was not kept as not applied: '$kept'" ;;
    esac
    case $told in
    *"$kept"*) ;;
    *) fail "the user was not told where the copy is: $told" ;;
    esac
}
# private: a private (0600) INI in place (the mode keeps it from being
# replaced) with a first save of "first".
private_app() {
    app "$dir" 3 2000
    chmod 600 "$ini"
    drive save "$(winpath "$dir")" first 1 >/dev/null || fail "no first save"
}

# restore_backup: the INI removed and its backup put back, as ext4 mostly
# does under the file index (inode) the removed file had: the case in which
# the repair copy names the file.  A file made meanwhile elsewhere may take
# that number first, so copies are made beside it until one gets it back.
restore_backup() {
    index=$(stat -c %i "$ini")
    rm "$ini"
    n=0
    while [ $n -lt 100 ]; do
        cp "$work/backup.ini" "$dir/restore.$n"
        if [ "$(stat -c %i "$dir/restore.$n")" = "$index" ]; then
            mv "$dir/restore.$n" "$ini"
            break
        fi
        n=$((n + 1))
    done
    rm -f "$dir"/restore.*
    [ -e "$ini" ] || cp "$work/backup.ini" "$ini"
    chmod 600 "$ini"
}

case $CASE in
completed)
    private_app
    kill_while_writing k0
    opened
    holds "$ini" k0 || fail "the save was not completed"
    [ -z "$(copies "$dir")" ] || fail "the copy stayed: $(copies "$dir")"
    ;;
cut-tail)
    app "$dir" 3 2000
    chmod 600 "$ini"
    long=$(printf 'L%.0s' $(seq 1 300))
    drive save "$(winpath "$dir")" "$long" 1 >/dev/null || fail "no first save"
    cp "$ini" "$work/old.ini"
    traced "$dir" write,pwrite64 delay_exit=30000000
    drive post "$(winpath "$dir")" short >/dev/null || fail "no dialog"
    wait_until ini_changed || fail "the file was not written"
    sleep 0.3
    kill_program "$dir"
    [ "$(stat -c %s "$ini")" = "$(stat -c %s "$work/old.ini")" ] ||
        fail "the kill came after the file was cut"
    opened
    holds "$ini" short || fail "the save was not completed"
    if grep -aq "LLLLL" "$ini"; then fail "the old tail stayed in the file"; fi
    [ -z "$(copies "$dir")" ] || fail "the copy stayed"
    ;;
revert-*)
    private_app
    cp "$ini" "$work/backup.ini"
    if [ "$CASE" = revert-linked ]; then
        mkdir -p "$work/second"
        cp "$dir/tabform.exe" "$dir/TABFORM.DLG" "$work/second/"
        ln "$ini" "$work/second/TABFORM.INI"
    fi
    drive save "$(winpath "$dir")" second 1 >/dev/null || fail "no second save"
    kill_while_writing k0
    case $CASE in
    revert-write) drive write "$(winpath "$ini")" OTHER ADDED 1 || fail "no write" ;;
    revert-append) printf 'APPENDED=1\r\n' >>"$ini" ;;
    revert-edit) printf 'Z' | dd of="$ini" bs=1 seek=60 conv=notrunc 2>/dev/null ;;
    revert-backup) restore_backup ;;
    revert-linked)
        drive save "$(winpath "$work/second")" linked 1 >/dev/null || fail "no save in the second"
        holds "$ini" linked0 || fail "the second folder's save missed the file"
        ;;
    esac
    cp "$ini" "$work/changed.ini"
    if [ "$CASE" = revert-backup ] && [ "$(stat -c %i "$ini")" != "$index" ]; then
        # Restored under another file index: the copy names no file here, so
        # it stays as it is and nothing is said.
        echo "the backup came back under another file index"
        left=$(copies "$dir")
        opened
        cmp -s "$ini" "$work/changed.ini" || fail "the opening changed the file"
        [ "$(copies "$dir")" = "$left" ] || fail "the copy of the replaced file was touched"
    else
        opened
        kept_unapplied
    fi
    ;;
planted-*)
    app "$dir" 3 2000
    chmod 1777 "$dir"
    drive save "$(winpath "$dir")" first 1 >/dev/null || fail "no first save"
    chmod 600 "$ini"
    start=$(date +%s%N)
    opened
    base=$((($(date +%s%N) - start) / 1000000))
    kill_while_writing k0
    planted=$dir/$(copies "$dir")
    case $CASE in
    planted-owner) chown nobody:nogroup "$planted" ;;
    planted-writable) chmod 606 "$planted" ;;
    planted-huge) truncate -s 600M "$planted" ;;
    esac
    before=$(stat -c %s:%U:%a "$planted")
    cp "$ini" "$work/changed.ini"
    start=$(date +%s%N)
    opened
    took=$((($(date +%s%N) - start) / 1000000))
    echo "the opening took $took ms, $base ms without the planted copy"
    cmp -s "$ini" "$work/changed.ini" || fail "the planted copy was applied"
    [ "$(stat -c %s:%U:%a "$planted" 2>/dev/null)" = "$before" ] ||
        fail "the planted copy was changed or removed"
    [ "$took" -lt $((base * 2 + 1000)) ] || fail "the opening took $took ms, $base without"
    ;;
secret)
    app "$dir" 300 1000000
    printf '[PRIVATE]\r\nPASSWORD=hunter2-very-secret\r\n' >>"$ini"
    chmod 600 "$ini"
    temp="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
    [ -d "$temp" ] || temp="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Temp"
    # Every file the program creates or changes the mode of, with its mode.
    log=$work/calls
    round=1
    while [ $round -le 4 ]; do
        (cd "$dir" && exec strace -f -qq -o "$log.$round" -e trace=openat,creat,fchmod,fchmodat \
            "$WINE" "$dir/tabform.exe" </dev/null >/dev/null 2>&1) &
        tracer=$!
        drive post "$(winpath "$dir")" "s$round" >/dev/null || fail "round $round: no dialog"
        # Meanwhile: no file holding the secret readable by others.
        i=0
        while [ $i -lt 200 ] && kill -0 "$tracer" 2>/dev/null; do
            for f in $(find "$dir" "$temp" -type f -perm /077 2>/dev/null); do
                if grep -aq hunter2 "$f" 2>/dev/null; then fail "$f holds the secret, mode $(stat -c %a "$f")"; fi
            done
            i=$((i + 1))
        done
        wait "$tracer" || true
        round=$((round + 1))
    done
    kill_while_writing k0
    cat "$log".* >"$log"
    # O_CREAT with a mode that lets the group or others in, in either folder.
    grep -E "O_CREAT" "$log" | grep -F -e "$dir" -e "$temp" |
        grep -vE ', 0[0-7]00\)' && fail "a file was created readable by others"
    grep -E "fchmod" "$log" | grep -vE ', 0[0-7]00\)' | grep -q . &&
        fail "a file was given a mode that lets others in: $(grep fchmod "$log" | head -3)"
    for f in $(find "$dir" "$temp" -type f -perm /077); do
        if grep -aq hunter2 "$f"; then fail "after the kill $f holds the secret, mode $(stat -c %a "$f")"; fi
    done
    [ "$(stat -c %a "$ini")" = 600 ] || fail "the INI became $(stat -c %a "$ini")"
    ;;
readers)
    app "$dir" 300 1000000
    : >"$work/reads"
    sha256sum <"$ini" | cut -c1-64 >"$work/whole"
    (while [ ! -e "$work/stop" ]; do sha256sum <"$ini" | cut -c1-64; done >>"$work/reads") &
    reader=$!
    round=1
    while [ $round -le "$ROUNDS" ]; do
        # Values of two lengths in turn: every byte after them moves.
        tag=r$round
        [ $((round % 2)) -eq 0 ] && tag=$tag-and-a-longer-value
        drive save "$(winpath "$dir")" "$tag" 1 >/dev/null || fail "round $round: no save"
        sha256sum <"$ini" | cut -c1-64 >>"$work/whole"
        round=$((round + 1))
    done
    touch "$work/stop"
    wait "$reader"
    reads=$(wc -l <"$work/reads")
    torn=$(grep -cvxF -f "$work/whole" "$work/reads" || true)
    echo "$reads reads during $ROUNDS saves, $torn torn"
    [ "$torn" -eq 0 ] || fail "$torn of $reads reads saw a torn file"
    [ "$reads" -gt "$ROUNDS" ] || fail "the reader read only $reads times"
    ;;
quota | quota-cut)
    private_app
    cp "$ini" "$work/old.ini"
    if [ "$CASE" = quota ]; then
        traced "$dir" write,pwrite64 error=EDQUOT
    else
        (cd "$dir" && exec strace -f -qq -o /dev/null -P "$ini" \
            -e trace=write,pwrite64,fsync,fdatasync -e inject=fsync,fdatasync:error=EIO \
            -e inject=write,pwrite64:error=EDQUOT:when=2+ \
            "$WINE" "$dir/tabform.exe" </dev/null >/dev/null 2>&1) &
        tracer=$!
    fi
    told=$(drive refused "$(winpath "$dir")" q0) || fail "no refusal: $told"
    wait "$tracer" 2>/dev/null || true
    case $told in
    *"Nothing was saved"*) ;;
    *) fail "the user was not told that nothing was saved: $told" ;;
    esac
    opened
    cmp -s "$ini" "$work/old.ini" || fail "a later start saved what the user was told was not"
    [ -z "$(copies "$dir")" ] || fail "a copy stayed: $(copies "$dir")"
    ;;
replaced-waiting)
    app "$dir" 3 2000
    rm -f "$work/go" "$dir/held"
    drive save "$(winpath "$dir")" w 1 "$(winpath "$work/go")" >"$work/w.out" &
    saver=$!
    wait_until test -e "$dir/ready-w" || fail "no dialog"
    drive hold "$(winpath "$dir")" 1500 &
    holder=$!
    wait_until test -e "$dir/held" || fail "the lock was not held"
    touch "$work/go"
    sleep 0.5
    printf '[FROM]\r\nOTHER=program\r\n' >"$work/new.ini"
    mv "$work/new.ini" "$ini"
    wait "$holder" || true
    wait "$saver" || fail "the save failed: $(cat "$work/w.out")"
    holds "$ini" w0 || fail "the values went into the replaced file"
    grep -aq '^OTHER=program' "$ini" || fail "the new file's values were lost"
    ;;
*)
    echo "no case $CASE" >&2
    exit 2
    ;;
esac
echo "$CASE: $failures failed"
[ "$failures" -eq 0 ] && rm -rf "$work"
[ "$failures" -eq 0 ]
