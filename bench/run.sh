#!/bin/sh
# The benchmark: builds what is missing, then measures under Wine in a
# virtual display and prints the figures.
#   sh bench/run.sh [RUNS]     RUNS: rounds of starts of each case (default 15)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
export ROOT
. "$ROOT/scripts/env.sh"
. "$ROOT/scripts/display.sh"
trap stop_display EXIT
exit_on_signals

"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" >/dev/null

RUNS=${1:-15}
BENCH="$BUILD_WIN/bench"
# Every program runs from a directory of its own, so no profile left by an
# earlier run changes what it does.
WORK="$BENCH/work"
rm -rf "$WORK"
mkdir -p "$WORK/floor" "$WORK/scripts" "$WORK/cases"
cp "$BENCH/bench_floor.exe" "$WORK/floor/"
SAMPLE="$ROOT/tabform/main/sample/TABFORM.DLG"

windows_path() { echo "Z:$1" | sed 's|/|\\|g'; }

start_display
start_wine
echo "Wine $("$WINE" --version 2>/dev/null || echo '?'), $(nproc) CPUs:" \
     "$(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -n 1)"
echo "font packages: $(dpkg-query -W -f '${Package} ${Version}  ' 'fonts-wine' 'fonts-liberation' 2>/dev/null || true)"
"$WINE" "$BENCH/bench_loading.exe" "$(windows_path "$SAMPLE")" "$(windows_path "$WORK/scripts")"
CASES=$("$WINE" "$BENCH/bench_prepare.exe" "$(windows_path "$SAMPLE")" \
        "$(windows_path "$WORK/cases")" | tr -d '\r')
for name in $CASES; do
    cp "$BUILD_WIN/tabform/main/tabform.exe" "$WORK/cases/$name/"
done
"$WINE" "$BENCH/bench_phases.exe" "$RUNS" "$(windows_path "$WORK/cases")" \
        sample 10-controls 50-controls 100-controls 250-controls sample-ini 250-controls-ini
# shellcheck disable=SC2086  # the case names are one word each
"$WINE" "$BENCH/bench_startup.exe" "$RUNS" "$(windows_path "$WORK/floor/bench_floor.exe")" \
        "$(windows_path "$WORK/cases")" $CASES
# The count replaces the prefix's server, so only one this run started.
if [ -n "${WINE_SERVER_OURS:-}" ]; then
    sh "$ROOT/bench/requests.sh" "$WORK/floor/bench_floor.exe" "$WORK/cases" \
       sample 10-controls 50-controls 100-controls 250-controls sample-ini 250-controls-ini
else
    echo "requests to the Wine server not counted: the prefix's server is not this run's"
fi
