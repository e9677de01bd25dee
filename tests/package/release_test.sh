#!/bin/sh
# The release folder and its zip as a user gets them.
#   release_test.sh FOLDER OBJDUMP SAMPLE CMAKE
set -u
folder=$1 objdump=$2 sample=$3 cmake=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What the README promises a user and a project using the library.
for file in bin/tabform.exe bin/TABFORM.DLG bin/dlglab.exe README.md \
            include/dlglab/dxcomdlg.h include/dlglab/dxdatobj.h include/dlglab/dxdlg.h \
            include/dlglab/dxinpdlg.h include/dlglab/dxlstdlg.h include/dlglab/dxobjlst.h \
            include/dlglab/dialogs.rc include/dlglab/win16/handles.h lib/libdlglab.a \
            lib/cmake/dlglab/dlglabConfig.cmake lib/cmake/dlglab/dlglabConfigVersion.cmake; do
    [ -f "$folder/$file" ] || fail "$file is missing"
done
cmp -s "$sample" "$folder/bin/TABFORM.DLG" || fail "bin/TABFORM.DLG is not the bundled sample"

# Every DLL a program imports comes with Windows or stands beside it.
for exe in "$folder"/bin/*.exe; do
    for dll in $("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
        case $(echo "$dll" | tr 'A-Z' 'a-z') in
        kernel32.dll | user32.dll | gdi32.dll | comdlg32.dll | msvcrt.dll) ;;
        *) [ -f "$folder/bin/$dll" ] || fail "$(basename "$exe") needs $dll, which is not in bin/" ;;
        esac
    done
done

# The zip holds the folder, byte for byte, and nothing else.
unpacked=$(mktemp -d)
(cd "$unpacked" && "$cmake" -E tar xf "$folder.zip") || fail "the zip cannot be unpacked"
[ "$(ls -A "$unpacked")" = "$(basename "$folder")" ] || fail "the zip's top entries: $(ls -A "$unpacked")"
diff -r "$folder" "$unpacked/$(basename "$folder")" || fail "the zip differs from the folder"
rm -rf "$unpacked"

[ "$failures" -eq 0 ] || exit 1
echo "release folder and zip: as expected"
