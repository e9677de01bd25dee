# Sourced by the shell tests that run in a lane of their own (tests/*/*.sh):
# ROOT, the builds' settings, the lane's display and prefix (see
# use_test_lane), a scratch folder $work removed when the test ends, and
# fail MESSAGE, which says what failed and counts it in $failures.
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/env.sh"
use_test_lane
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
