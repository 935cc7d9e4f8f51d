#!/bin/sh
# The item import of the generator's items written as an import file, built optimised in
# build-bench/. The server login comes from the option file named by LAPINDA_BENCH_OPTION_FILE, or
# from the LAPINDA_TEST_* variables. Usage: bench/import/run.sh [items]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$root/build-bench/build.ninja" ] ||
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target bench_import >/dev/null
QT_QPA_PLATFORM=offscreen exec "$root/build-bench/bin/bench_import" "$@"
