#!/bin/sh
# The real tabform.exe saving INI files that are more than a plain file
# of their own, made with the Unix tools Wine sits on, one scenario per
# run, each in a folder of its own (removed at the end, whatever happens):
#
#   symbolic_link      a save through a symbolic link writes its target
#   hard_link          a file with two hard links stays one file
#   mode_owner_group   private, group-owned and other-owned files keep
#                      their mode, owner and group
#   planted_links      symbolic links planted at every name a save might
#                      take for a copy are neither followed nor removed
#
# and, run as the user "nobody" (Wine run by root ignores permissions;
# every Debian system has that user), in a Wine prefix of its own:
#
#   user_prefix        makes that prefix, once; the others need it
#   folder_755         a writable INI in a folder that user cannot write
#   folder_711         the same in a folder that user may enter, not list
#   folder_kill        kill -9 while saving there leaves the file whole
#   two_servers_lock   the lock of root's Wine server keeps a copy of the
#                      other server's waiting
#   two_servers_save   copies in both servers saving one file together
#   user_done          stops that user's Wine server and removes what it
#                      made outside the build
#
# That user's programs run through setpriv with a HOME and WINEPREFIX in
# the build, on the same X display, and start a Wine server of their own
# when they need one, which ends by itself once they are done.  Without
# root the scenarios run as that user are skipped (exit code 77).
#
#   sh tests/hostile/userfiles.sh SCENARIO    (after a build)
#   sh tests/hostile/userfiles.sh             every scenario in turn
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/env.sh"
. "$ROOT/scripts/display.sh"

ROOT_SCENARIOS="symbolic_link hard_link mode_owner_group planted_links"
USER_SCENARIOS="folder_755 folder_711 folder_kill two_servers_lock two_servers_save"
if [ $# -eq 0 ]; then
    status=0
    for scenario in $ROOT_SCENARIOS user_prefix $USER_SCENARIOS user_done; do
        echo "== $scenario"
        rc=0
        sh "$0" "$scenario" || rc=$?
        [ "$rc" -eq 0 ] || [ "$rc" -eq 77 ] || status=1
    done
    exit $status
fi
scenario=$1
case " $ROOT_SCENARIOS user_prefix $USER_SCENARIOS user_done " in
*" $scenario "*) ;;
*) echo "unknown scenario '$scenario'" >&2; exit 2 ;;
esac

use_test_lane
if [ -z "${DISPLAY:-}" ]; then
    start_display
    start_wine
fi

work=$BUILD_WIN/tests/hostile/userfiles-$scenario
# At the end the programs and drivers still running in the background
# (a scenario cut short) are stopped, the links planted outside its folder
# and the folder removed.
finish() {
    rc=$?
    for job in $(jobs -p); do kill -9 "$job" 2>/dev/null || true; done
    [ -z "${planted:-}" ] || rm -f $planted
    rm -rf "$work"
    stop_display
    exit $rc
}
trap finish EXIT
exit_on_signals
rm -rf "$work"
mkdir -p "$work"
cp "$BUILD_WIN/tests/hostile/tabformdrive.exe" "$work/"
failures=0

winpath() { printf 'Z:%s\n' "$(printf '%s' "$1" | tr / '\\')"; }
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
done_with() {
    echo "$scenario: $failures failed"
    [ "$failures" -eq 0 ]
    exit
}
# drive: the driver of the program as root in the current prefix.
drive() { "$WINE" "$work/tabformdrive.exe" "$@" </dev/null 2>/dev/null; }
# app DIR: the program and the fields' script in DIR, with an INI of a
# few sections (DIR/TABFORM.INI, unless it is there already).
app() {
    mkdir -p "$1"
    cp "$BUILD_WIN/tabform/main/tabform.exe" "$1/"
    [ -e "$1/TABFORM.INI" ] || [ -L "$1/TABFORM.INI" ] && keep=1 || keep=0
    [ "$keep" -eq 1 ] && mv "$1/TABFORM.INI" "$1/TABFORM.INI.keep"
    drive prepare "$(winpath "$1")" 3 2000
    if [ "$keep" -eq 1 ]; then mv -f "$1/TABFORM.INI.keep" "$1/TABFORM.INI"; fi
}
# holds FILE TAG: the file holds the fields tagged TAG ("TAG k" for E0 and E11).
holds() { grep -aq "^E0=$2 0" "$1" && grep -aq "^E11=$2 11" "$1"; }
# only_ini DIR: nothing but the program's own files in DIR.
only_ini() {
    extra=$(ls -A "$1" | grep -v -x -e tabform.exe -e TABFORM.DLG -e TABFORM.INI || true)
    [ -z "$extra" ] || fail "$1 holds $extra"
}

# ---------------------------------------------------- kinds of files, as root
case $scenario in
symbolic_link)
    app "$work/target"
    app "$work/link"
    rm "$work/link/TABFORM.INI"
    ln -s ../target/TABFORM.INI "$work/link/TABFORM.INI"
    drive save "$(winpath "$work/link")" sym 1 >/dev/null || fail "no save"
    [ -L "$work/link/TABFORM.INI" ] || fail "the link became a file"
    holds "$work/target/TABFORM.INI" sym0 || fail "the link's target did not get the values"
    only_ini "$work/link"
    only_ini "$work/target"
    done_with
    ;;
hard_link)
    app "$work/hard"
    mkdir -p "$work/elsewhere"
    ln "$work/hard/TABFORM.INI" "$work/elsewhere/OTHER.INI"
    drive save "$(winpath "$work/hard")" hard 1 >/dev/null || fail "no save"
    [ "$(stat -c %i "$work/hard/TABFORM.INI")" = "$(stat -c %i "$work/elsewhere/OTHER.INI")" ] ||
        fail "the hard links were split"
    holds "$work/elsewhere/OTHER.INI" hard0 || fail "the other name kept the old values"
    only_ini "$work/hard"
    done_with
    ;;
mode_owner_group)
    for kind in 600:root:root 640:root:users 664:nobody:nogroup; do
        mode=${kind%%:*} owner=${kind#*:}
        dir="$work/mode-$mode"
        app "$dir"
        chmod "$mode" "$dir/TABFORM.INI"
        chown "$owner" "$dir/TABFORM.INI" 2>/dev/null || owner=$(stat -c %U:%G "$dir/TABFORM.INI")
        drive save "$(winpath "$dir")" "m$mode" 1 >/dev/null || fail "$kind: no save"
        seen=$(stat -c %a:%U:%G "$dir/TABFORM.INI")
        [ "$seen" = "$mode:$owner" ] || fail "$mode:$owner became $seen"
        holds "$dir/TABFORM.INI" "m${mode}0" || fail "$kind: values not saved"
        only_ini "$dir"
    done
    done_with
    ;;
planted_links)
    app "$work/planted"
    printf 'victim\n' >"$work/victim"
    : >"$work/empty-victim"
    temp="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Temp"
    [ -d "$temp" ] || temp="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
    mkdir -p "$temp"
    # Every link planted, removed at the end.
    planted=""
    for name in TABFORM.INI.new TABFORM.INI.tmp TABFORM.INI~ TABFORM.INI.bak; do
        ln -s ../victim "$work/planted/$name"
        planted="$planted $work/planted/$name"
    done
    i=0
    while [ $i -lt 40 ]; do
        digits=$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')
        target=../victim
        [ $((i % 2)) -eq 0 ] && target=../empty-victim
        ln -s "$target" "$work/planted/TABFORM.INI.~tabform-$digits"
        planted="$planted $work/planted/TABFORM.INI.~tabform-$digits"
        # Scratch copies' names, of processes that live and that are gone.
        scratch=$(printf 'tabform-%08x-%08x.tmp' $((i % 3 * 4 + 0xfff0)) $i)
        ln -sf "$work/victim" "$temp/$scratch"
        planted="$planted $temp/$scratch"
        i=$((i + 1))
    done
    before=$(stat -c %Y:%s "$work/victim" "$work/empty-victim")
    drive save "$(winpath "$work/planted")" planted 1 >/dev/null || fail "no save"
    holds "$work/planted/TABFORM.INI" planted0 || fail "values not saved"
    [ "$(stat -c %Y:%s "$work/victim" "$work/empty-victim")" = "$before" ] &&
        [ "$(cat "$work/victim")" = victim ] || fail "a file outside the INI was written"
    for link in $planted; do
        [ -L "$link" ] || fail "$link was removed or replaced"
    done
    done_with
    ;;
esac

# ------------------------------------------------- as a user without privileges
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the scenarios run as another user need root"
    exit 77
fi
user=nobody
uid=$(id -u "$user")
gid=$(id -g "$user")
home=$BUILD_WIN/tests/hostile/userfiles-home
# The folder of that user's Wine servers, and the file that says this
# test made it (it is then removed at the end).
servers=/tmp/.wine-$uid
made_servers=$home.servers-made
# as_user COMMAND...: COMMAND as that user in its prefix (exec: run in the
# background, the program itself has the process id $!).
as_user() {
    exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
        env HOME="$home" USER="$user" WINEPREFIX="$home/wine" DISPLAY="$DISPLAY" \
        WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="$WINEDLLOVERRIDES" "$@"
}
user_drive() { (as_user "$WINE" "$work/tabformdrive.exe" "$@" </dev/null 2>/dev/null); }

case $scenario in
user_prefix)
    [ -e "$servers" ] || : >"$made_servers"
    mkdir -p "$home"
    chown "$uid:$gid" "$home"
    if [ ! -f "$home/wine/system.reg" ]; then
        echo "making the Wine prefix of $user in $home/wine"
    fi
    (as_user sh -c "ROOT='$ROOT' WINE_PERSISTENT=no; . '$ROOT/scripts/env.sh';
                    . '$ROOT/scripts/display.sh'; start_wine && '$WINESERVER' -w")
    [ -f "$home/wine/system.reg" ] || { echo "no Wine prefix of $user was made"; exit 1; }
    exit 0
    ;;
user_done)
    if [ -d "$home/wine" ]; then
        (as_user "$WINESERVER" -k 2>/dev/null) || true
        (as_user "$WINESERVER" -w 2>/dev/null) || true
        # The server's own folder, named after the prefix's device and inode.
        rm -rf "$servers/server-$(stat -c '%D' "$home/wine")-$(printf '%x' "$(stat -c %i "$home/wine")")"
    fi
    if [ -e "$made_servers" ]; then
        rmdir "$servers" 2>/dev/null || true
        rm -f "$made_servers"
    fi
    exit 0
    ;;
esac

[ -f "$home/wine/system.reg" ] || { echo "no Wine prefix of $user: run the user_prefix scenario first"; exit 1; }
chmod 755 "$work"
chmod 755 "$work/tabformdrive.exe"

case $scenario in
folder_755 | folder_711)
    folder=${scenario#folder_}
    dir="$work/folder-$folder"
    app "$dir"
    chown "$uid:$gid" "$dir/TABFORM.INI"
    chmod 644 "$dir/TABFORM.INI" "$dir/TABFORM.DLG"
    chmod "$folder" "$dir"
    user_drive save "$(winpath "$dir")" "f$folder" 1 >/dev/null || fail "no save"
    holds "$dir/TABFORM.INI" "f${folder}0" || fail "values not saved"
    [ "$(stat -c %u "$dir/TABFORM.INI")" = "$uid" ] || fail "owner changed"
    only_ini "$dir"
    ;;
folder_kill)
    # Here no checked copy can stand beside the file: a kill while the file
    # itself is written (a few microseconds of a save) would leave it part
    # new, part old.  Killed anywhere else in the save it stays whole, and
    # nothing is left in the folder.
    dir="$work/folder-kill"
    mkdir -p "$dir"
    cp "$BUILD_WIN/tabform/main/tabform.exe" "$dir/"
    drive prepare "$(winpath "$dir")" 300 1000000
    drive save "$(winpath "$dir")" first 1 >/dev/null || fail "no first save"
    chown "$uid:$gid" "$dir/TABFORM.INI"
    chmod 755 "$dir"
    cp "$dir/TABFORM.INI" "$work/folder-reference.ini"
    committed=first0
    round=1
    while [ $round -le 6 ]; do
        as_user "$WINE" "$dir/tabform.exe" </dev/null >/dev/null 2>&1 &
        pid=$!
        user_drive post "$(winpath "$dir")" "k$round" || fail "round $round: no dialog"
        sleep "$(printf '0.%03d' $(($(od -An -N2 -tu2 /dev/urandom) % 400)))"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        seen=$(user_drive check "$(winpath "$dir")" "$(winpath "$work/folder-reference.ini")" \
            "$committed" "k$round") || fail "round $round: $seen"
        committed=$(echo "$seen" | sed -n 's/.*fields \([^,]*\),.*/\1/p')
        echo "  round $round: $seen"
        only_ini "$dir"
        round=$((round + 1))
    done
    ;;
two_servers_lock | two_servers_save)
    dir="$work/two"
    mkdir -p "$dir"
    cp "$BUILD_WIN/tabform/main/tabform.exe" "$dir/"
    drive prepare "$(winpath "$dir")" 330 200000
    chown -R "$uid:$gid" "$dir"
    drive save "$(winpath "$dir")" first 1 >/dev/null || fail "no first save"
    cp "$dir/TABFORM.INI" "$work/two-reference.ini"
    # wait_for FILE: polls up to a minute for a file a driver makes.
    wait_for() {
        i=0
        while [ ! -e "$1" ] && [ $i -lt 600 ]; do i=$((i + 1)); sleep 0.1; done
    }
    if [ "$scenario" = two_servers_lock ]; then
        user_drive save "$(winpath "$dir")" w 1 "$(winpath "$work/go")" >"$work/w.out" &
        waiting=$!
        wait_for "$dir/ready-w"
        drive hold "$(winpath "$dir")" 4000 &
        holder=$!
        wait_for "$dir/held"
        touch "$work/go"
        wait "$waiting" || fail "the waiting copy did not save: $(cat "$work/w.out")"
        wait "$holder" || fail "the lock could not be held"
        echo "  $(cat "$work/w.out")"
        case $(cat "$work/w.out") in
        *" 0 messages"*) fail "the other server's copy saved while the lock was held" ;;
        esac
        done_with
    fi
    tags=""
    for c in 0 1 2 3 4 5; do tags="$tags a$c b$c"; done
    round=1
    while [ $round -le 3 ]; do
        rm -f "$dir/ready-a" "$dir/ready-b" "$work/go"
        drive save "$(winpath "$dir")" a 6 "$(winpath "$work/go")" >"$work/a.out" &
        first=$!
        user_drive save "$(winpath "$dir")" b 6 "$(winpath "$work/go")" >"$work/b.out" &
        second=$!
        wait_for "$dir/ready-a"
        wait_for "$dir/ready-b"
        touch "$work/go"
        wait "$first" || fail "round $round: a copy of root's server did not save: $(cat "$work/a.out")"
        wait "$second" || fail "round $round: a copy of $user's server did not save: $(cat "$work/b.out")"
        echo "  $(cat "$work/a.out"); $(cat "$work/b.out")"
        rm -f "$dir/ready-a" "$dir/ready-b"
        seen=$(drive check "$(winpath "$dir")" "$(winpath "$work/two-reference.ini")" $tags) ||
            fail "round $round: $seen"
        echo "  round $round: $seen"
        round=$((round + 1))
    done
    ;;
esac
done_with
