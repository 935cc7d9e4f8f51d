#!/bin/sh
# The data set on a large item list, built optimised in build-bench/. Login as for bench/dump.
# Usage: bench/adathalmaz/run.sh [items]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$root/build-bench/build.ninja" ] ||
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target bench_adathalmaz >/dev/null
exec "$root/build-bench/bin/bench_adathalmaz" "$@"
