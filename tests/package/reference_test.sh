#!/bin/sh
# The programmer's reference as the release holds it, and its complete
# example, which must be the package test's consumer file for file.
#   reference_test.sh RELEASE_FOLDER SOURCE_DOC CONSUMER_FOLDER
set -u
release_doc=$1/docs/dlglab.md doc=$2 consumer=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The release's copy has CR LF line ends, for Notepad.
tr -d '\r' <"$release_doc" 2>/dev/null | cmp -s "$doc" - ||
    fail "the release's docs/dlglab.md is missing or not the source's"

# The fenced block after "<!-- example: NAME -->".
example() {
    awk -v marker="<!-- example: $1 -->" '
        $0 == marker { state = 1; next }
        state == 1 && /^```/ { state = 2; next }
        state == 2 && /^```$/ { exit }
        state == 2 { print }' "$doc"
}

for path in "$consumer"/*; do
    name=$(basename "$path")
    grep -qxF "<!-- example: $name -->" "$doc" || { fail "the example lacks $name"; continue; }
    example "$name" | diff -u "$path" - || fail "the example's $name differs from the consumer's"
done

[ "$failures" -eq 0 ] || exit 1
echo "reference: in the release, its example the consumer"
