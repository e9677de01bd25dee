#!/bin/sh
# Formats every C++ source file of the repository with clang-format and the
# style in .clang-format.  With --check nothing is changed: the files that
# differ from the style are listed and the script fails when there is one.
set -eu
ROOT=${ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$ROOT"
FORMAT=${CLANG_FORMAT:-clang-format}
files=$(git ls-files '*.cpp' '*.h')
if [ "${1:-}" != "--check" ]; then
    echo "$files" | xargs "$FORMAT" -i --style=file
    exit 0
fi
status=0
for file in $files; do
    if ! "$FORMAT" --style=file "$file" | cmp -s - "$file"; then
        echo "not formatted: $file"
        status=1
    fi
done
exit $status
