#!/bin/sh
# The lending desk's scan-to-row time, built optimised in build-bench/. The server login comes from
# the option file named by LAPINDA_BENCH_OPTION_FILE, or from the LAPINDA_TEST_* variables
# (source /tmp/testenv.sh). Usage: bench/kolcsonzes/run.sh [items] [scans] [rounds]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$root/build-bench/build.ninja" ] ||
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target bench_kolcsonzes >/dev/null
QT_QPA_PLATFORM=offscreen exec "$root/build-bench/bin/bench_kolcsonzes" "$@"
