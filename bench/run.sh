#!/bin/sh
# The benchmark: builds what is missing, then measures under Wine in a
# virtual display and prints the figures.
#   sh bench/run.sh [RUNS]     RUNS: starts of each program (default 15)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
export ROOT
. "$ROOT/scripts/env.sh"
. "$ROOT/scripts/display.sh"

"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" >/dev/null

RUNS=${1:-15}
BENCH="$BUILD_WIN/bench"
# The programs run from a directory of their own, so no profile left by an
# earlier run of the program changes what it does.
WORK="$BENCH/work"
rm -rf "$WORK"
mkdir -p "$WORK/tabform" "$WORK/floor" "$WORK/scripts"
cp "$BUILD_WIN/tabform/main/tabform.exe" "$ROOT/tabform/main/sample/TABFORM.DLG" "$WORK/tabform/"
cp "$BENCH/bench_floor.exe" "$WORK/floor/"

windows_path() { echo "Z:$1" | sed 's|/|\\|g'; }

start_display
start_wine
echo "Wine $("$WINE" --version 2>/dev/null || echo '?'), $(nproc) CPUs"
"$WINE" "$BENCH/bench_loading.exe" "$(windows_path "$WORK/tabform/TABFORM.DLG")" \
        "$(windows_path "$WORK/scripts")"
"$WINE" "$BENCH/bench_startup.exe" "$RUNS" "$(windows_path "$WORK/floor/bench_floor.exe")" \
        "$(windows_path "$WORK/tabform/tabform.exe")"
