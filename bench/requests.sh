#!/bin/sh
# Requests to the Wine server from process start to the dialog ready, of
# the template floor and of TABFORM, one start of each case, counted in
# the log of a server that logs every request.  Their time changes with
# the machine's load; their number hardly does.  Run by bench/run.sh,
# with its display, after its other figures: the prefix's server is
# replaced by a logging one for the count and stopped after it.
#
#   sh bench/requests.sh FLOOR_EXE CASES_DIRECTORY CASE...   (Unix paths)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
export ROOT
. "$ROOT/scripts/env.sh"

FLOOR=$1
CASES=$2
shift 2
LOG="$BUILD_WIN/bench/requests.log"

windows_path() { echo "Z:$1" | sed 's|/|\\|g'; }

# count_requests FIRST_LINE THREAD: the requests of THREAD in the log from
# line FIRST_LINE up to its ready mark, each as "count kind", and a line
# "all N".
count_requests() {
    awk -v from="$1" -v t="$2" '
        NR < from { next }
        index($0, "create_event(") && index($0, "bench-ready-" t) { exit }
        index($0, t ": ") == 1 && $0 !~ /\) = / && match($0, /^[0-9a-f]+: [a-z_]+\(/) {
            kind = substr($0, length(t) + 3, RLENGTH - length(t) - 3)
            counts[kind]++
            all++
        }
        END { for (k in counts) print counts[k], k; print "all", all + 0 }' "$LOG"
}

# one_start NAME EXE ARGUMENT DIRECTORY: one start, its counts in $LOG.NAME
one_start() {
    first=$(($(wc -l <"$LOG") + 1))
    thread=$("$WINE" "$BUILD_WIN/bench/bench_requests.exe" "$(windows_path "$2")" "$3" \
             "$(windows_path "$4")" | tr -d '\r')
    count_requests "$first" "$thread" >"$LOG.$1"
}

all_of() { sed -n 's/^all //p' "$1"; }

# The kinds TABFORM makes more of than the floor, most first.
differences() {
    awk 'NR == FNR { floor[$2] = $1; next }
         $1 != "all" && $1 > floor[$2] { print $1 - floor[$2], $2 }' "$1" "$2" |
        sort -k1,1nr | awk '{ printf "%s %s %d", sep, $2, $1; sep = "," }'
}

# start_logging_server: a server that logs every request to $LOG, once
# the one before has let go of the prefix (until then it exits with 2).
start_logging_server() {
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    tries=0
    while :; do
        "$WINESERVER" -f -p -d1 2>"$LOG" &
        SERVER=$!
        until grep -q '^wineserver: starting' "$LOG" || ! kill -0 "$SERVER" 2>/dev/null; do
            sleep 0.05
        done
        grep -q '^wineserver: starting' "$LOG" && return 0
        tries=$((tries + 1))
        if [ "$tries" -ge 100 ]; then
            echo "no logging Wine server could be started for the prefix $WINEPREFIX" >&2
            return 1
        fi
        sleep 0.1
    done
}

start_logging_server
trap '"$WINESERVER" -k 2>/dev/null || true; wait "$SERVER" 2>/dev/null || true' EXIT
# Wine's own services start with the first program, outside the count.
"$WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true

GROWTH=""
echo "requests to the Wine server from process start to the dialog ready, one start each"
printf '  %-13s %14s %9s %7s\n' case "template floor" tabform beyond
for name in "$@"; do
    one_start floor "$FLOOR" TEMPLATE.BIN "$CASES/$name"
    one_start tabform "$CASES/$name/tabform.exe" "" "$CASES/$name"
    floor=$(all_of "$LOG.floor")
    tabform=$(all_of "$LOG.tabform")
    printf '  %-13s %14d %9d %7d\n' "$name" "$floor" "$tabform" $((tabform - floor))
    printf '    more in TABFORM:%s\n' "$(differences "$LOG.floor" "$LOG.tabform")"
    case $name in
        *[0-9]-controls) GROWTH="$GROWTH ${name%-controls} $((tabform - floor))" ;;
    esac
done
# The growth exponent of TABFORM's requests beyond the floor, fitted over
# the item controls of the N-controls cases (least squares, log-log).
# shellcheck disable=SC2086  # pairs of numbers
[ -z "$GROWTH" ] || echo $GROWTH | awk '{
    for (i = 1; i < NF; i += 2) {
        x = log($i); y = log($(i + 1)); n++
        sx += x; sy += y; sxx += x * x; sxy += x * y
    }
    if (n >= 2)
        printf "  growth exponent of the requests beyond the template floor: %.2f in item controls (%s to %s)\n",
               (n * sxy - sx * sy) / (n * sxx - sx * sx), $1, $(NF - 1)
}'
