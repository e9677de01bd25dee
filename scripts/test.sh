#!/bin/sh
# Installs what is missing, builds both builds and runs every test: the
# native sanitizer tests and fuzz runs, then the Win32 tests under Wine.
# The last line is the summary of all of them.  Whatever happens, the
# displays and Wine servers that it started are stopped at the end.
set -eu
. "$(dirname "$0")/env.sh"
. "$ROOT/scripts/display.sh"

LOGS=$(mktemp -d)
native=""
finish() {
    [ -z "$native" ] || kill "$native" 2>/dev/null || true
    # The small file systems of the save tests, where a run cut short left
    # them mounted (their own clean-up unmounts them).
    for disk in smalldisk readonlydisk; do
        sh "$ROOT/tests/hostile/smalldisk.sh" unmount "$BUILD_WIN/tests/hostile/$disk"
    done
    stop_display
    rm -rf "$LOGS"
}
trap finish EXIT
exit_on_signals

"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh"

start_display
start_wine
JOBS=$(nproc)
# Up to seven lanes for the UI tests, one per two cores: each lane is a
# Wine of its own beside the builds' and the other tests' work.  The lane
# tests take most of the run's time and mostly wait for Wine, so 15 cores
# take seven.
lanes=$((JOBS / 2))
[ "$lanes" -ge 1 ] || lanes=1
[ "$lanes" -le 7 ] || lanes=7
start_lanes "$lanes"

status=0
# The native tests (mostly the bounded fuzz runs) run beside the Win32 ones;
# their output follows once both are done.
ctest --test-dir "$BUILD_NATIVE" -j "$JOBS" --output-on-failure >"$LOGS/native" 2>&1 &
native=$!
ctest --test-dir "$BUILD_WIN" -j "$JOBS" --resource-spec-file "$LANES/resources.json" \
    --output-on-failure | tee "$LOGS/win" || status=1
wait "$native" || status=1
native=""
cat "$LOGS/native"

# "N% tests passed, F tests failed out of T" from each run.
total=0; failed=0
for log in "$LOGS/native" "$LOGS/win"; do
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -z "$line" ]; then status=1; continue; fi
    f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
    t=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
    total=$((total + t)); failed=$((failed + f))
done
[ "$failed" -eq 0 ] || status=1
echo "all: $((total - failed)) passed, $failed failed"
exit $status
