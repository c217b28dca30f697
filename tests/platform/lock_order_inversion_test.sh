#!/usr/bin/env bash
# ThreadSanitizer checks the order FairLocks are taken in, as it does for
# every other mutex: a program that takes two of them in both orders gets the
# "lock-order-inversion (potential deadlock)" report, naming FairLock, and
# nothing else. Its report is written into this test's own folder: the
# sanitizer runs fail on any report found in the suite's (tools/sanitize.sh).
# Skipped (77) where the program is built without ThreadSanitizer.
#
#   lock_order_inversion_test.sh <fair_lock_order_inversion program>
set -u
program=$1
reports=$TMPDIR/lock-order
mkdir -p "$reports"

# Later options win over earlier ones: the suite's settings stay, but the
# report goes here, the deadlock detector is on and the exit status is known.
TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}log_path=$reports/report:detect_deadlocks=1:exitcode=66" \
    "$program"
status=$?
[ "$status" -eq 77 ] && exit 77

fail() {
    echo "FAIL: $*"
    cat "$reports"/report* 2>/dev/null
    exit 1
}
[ "$status" -eq 66 ] || fail "exit status $status, not ThreadSanitizer's 66"
found=$(cat "$reports"/report* 2>/dev/null) || fail "no report written"
warnings=$(grep 'WARNING: ThreadSanitizer:' <<<"$found" | sed 's/ (pid=.*//' | sort -u)
[ "$warnings" = "WARNING: ThreadSanitizer: lock-order-inversion (potential deadlock)" ] ||
    fail "expected a lock-order inversion and nothing else, got: $warnings"
grep -q 'FairLock' <<<"$found" || fail "the report does not name FairLock"
echo "ThreadSanitizer reported the inverted order of two FairLocks"
