#!/bin/sh
# The programmer's reference as the release holds it: its complete example
# must be the package test's consumer file for file, it points only to
# what the release holds, and its commands without CMake build the example
# against the release.
#   reference_test.sh RELEASE_FOLDER SOURCE_DOC CONSUMER_FOLDER CXX RC OBJDUMP
set -u
release=$1 doc=$2 consumer=$3 cxx=$4 rc=$5 objdump=$6
release_doc=$release/docs/dlglab.md
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The release's copy has CR LF line ends, for Notepad.
tr -d '\r' <"$release_doc" 2>/dev/null | cmp -s "$doc" - ||
    fail "the release's docs/dlglab.md is missing or not the source's"

# The fenced block after the line MARKER.
block() {
    awk -v marker="$1" '
        $0 == marker { state = 1; next }
        state == 1 && /^```/ { state = 2; next }
        state == 2 && /^```$/ { exit }
        state == 2 { print }' "$doc"
}

for path in "$consumer"/*; do
    name=$(basename "$path")
    grep -qxF "<!-- example: $name -->" "$doc" || { fail "the example lacks $name"; continue; }
    block "<!-- example: $name -->" | diff -u "$path" - || fail "the example's $name differs from the consumer's"
done

# What the text outside the code blocks points to.
prose=$(awk '/^```/ { code = !code; next } !code' "$doc")
# Links: a section of the page, or a file beside it in the release.
for target in $(echo "$prose" | grep -oE '\]\([^)]*\)' | sed -E 's/^\]\((.*)\)$/\1/'); do
    case $target in
    '#'*)
        # The heading's anchor: lower case, punctuation dropped, blanks as '-'.
        echo "$prose" | sed -n 's/^#\{1,6\} //p' | tr -d '`' | tr 'A-Z' 'a-z' |
            sed -E 's/[^a-z0-9_ -]//g; s/ /-/g' | grep -qxF "${target#\#}" ||
            fail "the link $target names no section" ;;
    *) [ -e "$release/docs/$target" ] || fail "the link $target names nothing the release holds" ;;
    esac
done
# Paths in code spans, and the documents named anywhere: the release's own.
for path in $(echo "$prose" | grep -oE '`[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]*)+`' | tr -d '`'); do
    [ -e "$release/$path" ] || fail "the reference names $path, which the release does not hold"
done
for name in $(echo "$prose" | grep -oE '\bREADME[A-Za-z.]*|[A-Za-z0-9_-]+\.(md|png)\b' | sed 's/\.*$//' | sort -u); do
    [ -e "$release/$name" ] || [ -e "$release/docs/$name" ] ||
        fail "the reference names $name, which the release does not hold"
done

# The commands without CMake, run in a folder of the example's files with
# the cross compiler's tools for windres and g++ and the release as the
# package folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$consumer"/* "$scratch/"
block "<!-- recipe -->" | grep -v '^DLGLAB=' >"$scratch/recipe.sh"
grep -q -- '-ldlglab -lcomdlg32' "$scratch/recipe.sh" || fail "the commands link no -ldlglab -lcomdlg32"
mkdir "$scratch/tools"
for tool in windres:"$rc" g++:"$cxx"; do
    printf '#!/bin/sh\nexec "%s" "$@"\n' "${tool#*:}" >"$scratch/tools/${tool%%:*}"
    chmod +x "$scratch/tools/${tool%%:*}"
done
(cd "$scratch" && PATH="$scratch/tools:$PATH" DLGLAB=$release sh -e recipe.sh) ||
    fail "the commands without CMake do not build the example"
if [ -f "$scratch/consumer.exe" ]; then
    # A window program of its own: no DLL but the system's.
    headers=$("$objdump" -p "$scratch/consumer.exe")
    echo "$headers" | grep -q 'Subsystem.*(Windows GUI)' || fail "consumer.exe is no window program"
    dlls=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
    echo "$dlls" | grep -q 'comdlg32.dll' || fail "consumer.exe does not import comdlg32: $dlls"
    for dll in $dlls; do
        case $dll in
        kernel32.dll | user32.dll | gdi32.dll | comdlg32.dll | msvcrt.dll | api-ms-win-*) ;;
        *) fail "consumer.exe needs $dll" ;;
        esac
    done
else
    fail "the commands without CMake made no consumer.exe"
fi

[ "$failures" -eq 0 ] || exit 1
echo "reference: in the release, its example the consumer, built without CMake too"
