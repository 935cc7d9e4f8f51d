#!/bin/sh
# The export of a long list: the books list written as delimited text and as an .xlsx workbook,
# built optimised in build-bench/. The server login comes from the option file named by
# LAPINDA_BENCH_OPTION_FILE, or from the LAPINDA_TEST_* variables.
# Usage: bench/export/run.sh [items] [rounds]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$root/build-bench/build.ninja" ] ||
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target bench_export >/dev/null
QT_QPA_PLATFORM=offscreen exec "$root/build-bench/bin/bench_export" "$@"
