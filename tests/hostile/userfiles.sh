#!/bin/sh
# The real tabform.exe saving INI files that are more than a plain file
# of their own, made with the Unix tools Wine sits on: a symbolic link, a
# file with two hard links, private, group-owned and other-owned files,
# symbolic links planted at every name a save might take for a copy; then,
# run as a user without privileges (Wine run by root ignores permissions),
# a writable INI in a folder that user cannot write, and one in a folder
# that user may enter but not list; and last, copies of the program in two
# Wine servers (root's and that user's, each with its own prefix) saving
# one file together.
#
# The user is "tabformtest", made here when missing, with its home and
# Wine prefix under the build (made on the first run); the program runs as
# that user through setpriv, with its own HOME and WINEPREFIX on the same
# X display.  Without root the parts that need that user are skipped.
#
#   sh tests/hostile/userfiles.sh      (after a build)
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/env.sh"
. "$ROOT/scripts/display.sh"
use_test_lane
if [ -z "${DISPLAY:-}" ]; then
    start_display
    start_wine
fi

work=$BUILD_WIN/tests/hostile/userfiles
rm -rf "$work"
mkdir -p "$work"
cp "$BUILD_WIN/tests/hostile/tabformdrive.exe" "$work/"
failures=0

winpath() { printf 'Z:%s\n' "$(printf '%s' "$1" | tr / '\\')"; }
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# as_root / as_user COMMAND...: a Wine program of the test, as root in the
# current prefix or as the test user in its own.
as_root() { "$WINE" "$@" </dev/null 2>/dev/null; }
drive() { as_root "$work/tabformdrive.exe" "$@"; }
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
echo "symbolic link"
app "$work/target"
app "$work/link"
rm "$work/link/TABFORM.INI"
ln -s ../target/TABFORM.INI "$work/link/TABFORM.INI"
drive save "$(winpath "$work/link")" sym 1 >/dev/null || fail "symbolic link: no save"
[ -L "$work/link/TABFORM.INI" ] || fail "the link became a file"
holds "$work/target/TABFORM.INI" sym0 || fail "the link's target did not get the values"
only_ini "$work/link"
only_ini "$work/target"

echo "hard link"
app "$work/hard"
mkdir -p "$work/elsewhere"
ln "$work/hard/TABFORM.INI" "$work/elsewhere/OTHER.INI"
drive save "$(winpath "$work/hard")" hard 1 >/dev/null || fail "hard link: no save"
[ "$(stat -c %i "$work/hard/TABFORM.INI")" = "$(stat -c %i "$work/elsewhere/OTHER.INI")" ] ||
    fail "the hard links were split"
holds "$work/elsewhere/OTHER.INI" hard0 || fail "the other name kept the old values"
only_ini "$work/hard"

echo "mode, owner and group"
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

echo "symbolic links at names a copy might take"
app "$work/planted"
printf 'victim\n' >"$work/victim"
: >"$work/empty-victim"
temp="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Temp"
[ -d "$temp" ] || temp="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
mkdir -p "$temp"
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
drive save "$(winpath "$work/planted")" planted 1 >/dev/null || fail "planted links: no save"
holds "$work/planted/TABFORM.INI" planted0 || fail "planted links: values not saved"
[ "$(stat -c %Y:%s "$work/victim" "$work/empty-victim")" = "$before" ] &&
    [ "$(cat "$work/victim")" = victim ] || fail "a file outside the INI was written"
for link in $planted; do
    [ -L "$link" ] || fail "$link was removed or replaced"
done
rm -f $planted

# ------------------------------------------------- as a user without privileges
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the parts run as another user need root"
    [ "$failures" -eq 0 ]
    exit
fi
user=tabformtest
id "$user" >/dev/null 2>&1 || useradd --no-create-home --home-dir /nonexistent \
    --shell /usr/sbin/nologin "$user"
home=$BUILD_WIN/$user
mkdir -p "$home"
chown "$user:" "$home"
# exec: run in the background, the program itself has the process id $!.
as_user() {
    exec setpriv --reuid="$user" --regid="$user" --clear-groups \
        env HOME="$home" USER="$user" WINEPREFIX="$home/wine" DISPLAY="$DISPLAY" \
        WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="$WINEDLLOVERRIDES" "$@"
}
if [ ! -f "$home/wine/system.reg" ]; then
    echo "making the Wine prefix of $user"
    (as_user sh -c ". '$ROOT/scripts/env.sh'; . '$ROOT/scripts/display.sh'; start_wine")
else
    (as_user "$WINESERVER" -p) || true  # one may be running already
fi
user_drive() { (as_user "$WINE" "$work/tabformdrive.exe" "$@" </dev/null 2>/dev/null); }
chmod 755 "$work"
chmod 755 "$work/tabformdrive.exe"

for folder in 755 711; do
    echo "a writable INI in a folder of mode $folder that the user cannot write"
    dir="$work/folder-$folder"
    app "$dir"
    chown "$user:" "$dir/TABFORM.INI"
    chmod 644 "$dir/TABFORM.INI" "$dir/TABFORM.DLG"
    chmod "$folder" "$dir"
    if ! user_drive save "$(winpath "$dir")" "f$folder" 1 >/dev/null; then
        fail "folder $folder: no save"
    fi
    holds "$dir/TABFORM.INI" "f${folder}0" || fail "folder $folder: values not saved"
    [ "$(stat -c %U "$dir/TABFORM.INI")" = "$user" ] || fail "folder $folder: owner changed"
    only_ini "$dir"
done

# Here no checked copy can stand beside the file: a kill while the file
# itself is written (a few microseconds of a save) would leave it part new,
# part old.  Killed anywhere else in the save it stays whole, and nothing
# is left in the folder.
echo "kill -9 while saving in the folder the user cannot write"
dir="$work/folder-kill"
mkdir -p "$dir"
cp "$BUILD_WIN/tabform/main/tabform.exe" "$dir/"
drive prepare "$(winpath "$dir")" 300 1000000
drive save "$(winpath "$dir")" first 1 >/dev/null || fail "kill: no first save"
chown "$user:" "$dir/TABFORM.INI"
chmod 755 "$dir"
cp "$dir/TABFORM.INI" "$work/folder-reference.ini"
committed=first0
round=1
while [ $round -le 6 ]; do
    as_user "$WINE" "$dir/tabform.exe" </dev/null >/dev/null 2>&1 &
    pid=$!
    user_drive post "$(winpath "$dir")" "k$round" || fail "kill round $round: no dialog"
    sleep "$(printf '0.%03d' $(($(od -An -N2 -tu2 /dev/urandom) % 400)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    seen=$(user_drive check "$(winpath "$dir")" "$(winpath "$work/folder-reference.ini")" \
        "$committed" "k$round") || fail "kill round $round: $seen"
    committed=$(echo "$seen" | sed -n 's/.*fields \([^,]*\),.*/\1/p')
    echo "  round $round: $seen"
    only_ini "$dir"
    round=$((round + 1))
done

echo "copies in two Wine servers, three rounds on one file"
dir="$work/two"
mkdir -p "$dir"
cp "$BUILD_WIN/tabform/main/tabform.exe" "$dir/"
drive prepare "$(winpath "$dir")" 330 200000
chown -R "$user:" "$dir"
drive save "$(winpath "$dir")" first 1 >/dev/null || fail "two servers: no first save"
cp "$dir/TABFORM.INI" "$work/two-reference.ini"
echo "  the lock of root's server keeps the other server's copy waiting"
# wait_for FILE: polls up to a minute for a file a driver makes.
wait_for() {
    i=0
    while [ ! -e "$1" ] && [ $i -lt 600 ]; do i=$((i + 1)); sleep 0.1; done
}
rm -f "$work/go"
user_drive save "$(winpath "$dir")" w 1 "$(winpath "$work/go")" >"$work/w.out" &
waiting=$!
wait_for "$dir/ready-w"
drive hold "$(winpath "$dir")" 4000 &
holder=$!
wait_for "$dir/held"
touch "$work/go"
wait "$waiting" || fail "the waiting copy did not save: $(cat "$work/w.out")"
wait "$holder" || fail "the lock could not be held"
rm -f "$dir/held" "$dir/ready-w"
echo "  $(cat "$work/w.out")"
case $(cat "$work/w.out") in
*" 0 messages"*) fail "the other server's copy saved while the lock was held" ;;
esac
drive save "$(winpath "$dir")" first 1 >/dev/null || fail "two servers: no second save"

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

(as_user "$WINESERVER" -k 2>/dev/null) || true
echo "userfiles: $failures failed"
[ "$failures" -eq 0 ]
