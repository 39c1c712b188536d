# Sourced by the release checks: bad says what failed and marks the check failed; the check
# ends with exit "$fail".
fail=0
bad() {
    echo "FAIL: $*"
    fail=1
}
