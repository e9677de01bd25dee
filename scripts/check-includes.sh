#!/bin/sh
# Checks the include rules of the README's code map: which folders each
# folder's code may include, and that no file of TABFORM, win16/ or the
# tools whose name lacks _win includes <windows.h> or a _win header.
# Prints every include that breaks a rule; fails when there is one.
set -eu
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$ROOT"
status=0

# allow FOLDER ALLOWED...: the files directly in FOLDER include only headers
# that lie directly in one of the ALLOWED folders (or are named exactly).
allow() {
    folder=$1; shift
    for file in $(git ls-files "$folder/*.cpp" "$folder/*.h"); do
        [ "$(dirname "$file")" = "$folder" ] || continue
        grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
            sed -E 's/^[^"]*"([^"]*)".*/\1/' |
            while read -r header; do
                ok=no
                for allowed in "$@"; do
                    [ "$header" = "$allowed" ] && ok=yes
                    [ "$(dirname "$header")" = "$allowed" ] && ok=yes
                done
                [ $ok = yes ] || echo "$file: includes $header"
            done
    done
}

# Files that need no platform: TABFORM's, win16/'s and the tools' without
# _win in their names.
platform_free() {
    for file in $(git ls-files 'tabform/*.cpp' 'tabform/*.h' 'win16/*.cpp' 'win16/*.h' \
                              'tools/*.cpp' 'tools/*.h'); do
        case "$file" in *_win.* | *_win_*) continue ;; esac
        grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*_win\.h|windows\.h)[">]' \
            "$file" | sed -E 's/:.*(include)/: needs no platform but includes/' || true
    done
}

# every_folder_ruled FOLDER...: each folder of code under tabform/, win16/,
# tools/ and dlglab/ is one of FOLDER, so a new or moved folder cannot
# escape the rules.
every_folder_ruled() {
    for folder in $(git ls-files 'tabform/*.cpp' 'tabform/*.h' 'win16/*.cpp' 'win16/*.h' \
                                 'tools/*.cpp' 'tools/*.h' 'dlglab/*.cpp' 'dlglab/*.h' |
                    xargs -n 1 dirname | sort -u); do
        ruled=no
        for known in "$@"; do [ "$folder" = "$known" ] && ruled=yes; done
        [ $ruled = yes ] || echo "$folder: a folder of code that no rule covers"
    done
}

TEXT=tabform/text
PROFILE=tabform/profile
LAYOUT=tabform/layout
ITEMS=tabform/items
DIALOG=tabform/dialog
problems=$(
    allow win16 win16
    allow $TEXT $TEXT win16/handles.h
    allow $PROFILE $PROFILE $TEXT win16/handles.h
    allow $LAYOUT $LAYOUT
    allow $ITEMS $ITEMS $LAYOUT $PROFILE $TEXT win16
    allow $DIALOG $DIALOG $LAYOUT $ITEMS $PROFILE $TEXT win16
    allow tabform/main tabform/main $DIALOG $LAYOUT $ITEMS $PROFILE $TEXT win16
    allow tools/tabcheck tools/tabcheck $DIALOG $LAYOUT $PROFILE $TEXT
    allow dlglab/lib dlglab dlglab/lib win16
    allow dlglab/lib/include/dlglab dlglab win16
    allow dlglab/demo dlglab/demo dlglab win16
    platform_free
    every_folder_ruled win16 $TEXT $PROFILE $LAYOUT $ITEMS $DIALOG tabform/main tools/tabcheck \
        dlglab/lib dlglab/lib/include/dlglab dlglab/demo
)
if [ -n "$problems" ]; then
    echo "$problems"
    status=1
fi
exit $status
