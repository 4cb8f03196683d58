# Sourced by the script tests: `fail` names a failed check and counts it; a test ends with
# `[ "$failures" -eq 0 ] || exit 1`.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
