#!/bin/sh
# The release folder and its zip as a user gets them: the zip unpacked into
# a folder whose name has blanks and accented letters, its programs'
# resources read back and its checker run there under Wine.
#   release_test.sh FOLDER OBJDUMP SAMPLE CMAKE WINE_RUN RESOURCES VERSION
set -u
folder=$1 objdump=$2 sample=$3 cmake=$4 wine_run=$5 resources=$6 version=$7
programs="tabform.exe dlglab.exe tabcheck.exe"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What the README promises a user and a project using the library.
for file in bin/tabform.exe bin/TABFORM.DLG bin/tabcheck.exe bin/dlglab.exe README.txt docs/scripts.md \
            include/dlglab/dxcomdlg.h include/dlglab/dxdatobj.h include/dlglab/dxdlg.h \
            include/dlglab/dxinpdlg.h include/dlglab/dxlstdlg.h include/dlglab/dxobjlst.h \
            include/dlglab/dialogs.rc include/dlglab/win16/handles.h lib/libdlglab.a \
            lib/cmake/dlglab/dlglabConfig.cmake lib/cmake/dlglab/dlglabConfigVersion.cmake; do
    [ -f "$folder/$file" ] || fail "$file is missing"
done
# Notepad before Windows 10 needs CR LF line ends.
crlf() {
    [ "$(grep -c "$(printf '\r')\$" "$1")" -eq "$(wc -l <"$1")" ] || fail "$1 has lines without CR LF"
}
tr -d '\r' <"$folder/bin/TABFORM.DLG" | cmp -s - "$sample" || fail "bin/TABFORM.DLG is not the bundled sample"
crlf "$folder/bin/TABFORM.DLG"

for exe in "$folder"/bin/*.exe; do
    # Every DLL a program imports comes with Windows or stands beside it.
    for dll in $("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
        case $(echo "$dll" | tr 'A-Z' 'a-z') in
        kernel32.dll | user32.dll | gdi32.dll | comdlg32.dll | advapi32.dll | msvcrt.dll | ntdll.dll) ;;
        *) [ -f "$folder/bin/$dll" ] || fail "$(basename "$exe") needs $dll, which is not in bin/" ;;
        esac
    done
    # Stripped: no symbol table, no debug sections.
    "$objdump" -f "$exe" | grep -qE 'HAS_SYMS|HAS_DEBUG' && fail "$(basename "$exe") is not stripped"
done

# The zip holds the folder, byte for byte, and nothing else.
scratch=$(mktemp -d)
place="$scratch/Téléchargements de Zoë"
mkdir "$place"
(cd "$place" && "$cmake" -E tar xf "$folder.zip") || fail "the zip cannot be unpacked"
[ "$(ls -A "$place")" = "$(basename "$folder")" ] || fail "the zip's top entries: $(ls -A "$place")"
unpacked="$place/$(basename "$folder")"
diff -r "$folder" "$unpacked" || fail "the zip differs from the folder"

# README.txt is for Notepad and names only what the release holds: every
# path in it is one of the release's, none the repository's.  TABFORM.INI
# is made by TABFORM; docs/ are the documents for both, checked by their
# own tests; Forms/ is the user's folder of the command line's example.
readme="$unpacked/README.txt"
crlf "$readme"
for document in "$unpacked"/docs/*.md; do crlf "$document"; done
for path in $(tr -d '\r' <"$readme" | grep -oE '[A-Za-z0-9_.-]+([\\/][A-Za-z0-9_.-]*)+' | tr '\\' / | sed 's/\.*$//'); do
    case $path in bin/TABFORM.INI | docs/* | Forms/*) continue ;; esac
    [ -e "$unpacked/$path" ] || fail "README.txt names $path, which the release does not hold"
done
grep -nE '\.sh\b|\bsh |Wine|CMakeLists' "$readme" && fail "README.txt speaks of the repository's tools"

# The resources as Windows reads them, from the folder the user unpacked.
bin="$unpacked/bin"
(cd "$bin" && sh "$wine_run" "$resources" "$version" $programs) || fail "the programs' resources"

# The checker passes the bundled script, named as in README.txt and by its
# whole Windows path (Wine's drive Z: is the Unix root).
report=$(cd "$bin" && sh "$wine_run" ./tabcheck.exe TABFORM.DLG) ||
    fail "tabcheck.exe TABFORM.DLG: exit $?: $report"
windows_path="Z:$(echo "$bin/TABFORM.DLG" | tr / '\\')"
report=$(cd "$scratch" && sh "$wine_run" "$bin/tabcheck.exe" "$windows_path") ||
    fail "tabcheck.exe $windows_path: exit $?: $report"
# So does the example script of README.txt.
tr -d '\r' <"$readme" | sed -n '/^      ; Settings/,/^      ENDDIALOG/s/^      //p' >"$place/EXAMPLE.DLG"
[ -s "$place/EXAMPLE.DLG" ] || fail "README.txt has no example script"
report=$(cd "$place" && sh "$wine_run" "$bin/tabcheck.exe" EXAMPLE.DLG) ||
    fail "README.txt's example script: exit $?: $report"
rm -rf "$scratch"

[ "$failures" -eq 0 ] || exit 1
echo "release folder and zip: as expected"
