#!/usr/bin/env bash
# Every test on a build with AddressSanitizer (its leak checker included) and
# UndefinedBehaviorSanitizer: the same run as scripts/test.sh (a throwaway MariaDB and CUPS, all of
# CTest, then the cluster test), but built with -DLAPINDA_SANITIZE=ON in a folder of its own
# (build-asan, or $LAPINDA_BUILD). Extra arguments go to ctest, as with test.sh.
#
# A memory fault, undefined behaviour or a leak in any program of ours — a test, or the program or
# the maintenance program a test starts — ends that program with an error, which fails its test.
# Every report is also written to a folder of its own (a test may start a program and read its
# error output itself); the run prints them at the end and fails when there is any, whatever the
# tests said. Leaks that belong to the libraries we use (Qt, fontconfig, the MariaDB client...)
# and not to our calls are suppressed in scripts/lsan.supp, each with its reason.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

export LAPINDA_SANITIZE=1
export LAPINDA_BUILD=${LAPINDA_BUILD:-$root/build-asan}

reports=$(mktemp -d /tmp/lapinda-sanitizer.XXXXXX)
# One file per process that found something, named after the program and its PID. Allocation
# stacks are walked through the libraries too, ten frames deep (see scripts/lsan.supp).
export ASAN_OPTIONS="log_path=$reports/asan:log_exe_name=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0:malloc_context_size=10:abort_on_error=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

rc=0
"$root/scripts/test.sh" "$@" || rc=$?

found=("$reports"/*)
if [ -e "${found[0]}" ]; then
    for f in "${found[@]}"; do
        echo "===== $(basename "$f")"
        cat "$f"
    done
    echo "The sanitizers reported ${#found[@]} problem(s); the reports are in $reports" >&2
    exit 1
fi
rmdir "$reports"
exit "$rc"
