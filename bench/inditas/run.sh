#!/bin/sh
# The program's start on a large catalogue, built optimised in build-bench/. The server login comes
# from the option file named by LAPINDA_BENCH_OPTION_FILE, or from the LAPINDA_TEST_* variables
# (source /tmp/testenv.sh). Usage: bench/inditas/run.sh [items] [starts]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
[ -f "$root/build-bench/build.ninja" ] ||
    cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target bench_inditas >/dev/null
items=${1:-100000}
starts=${2:-5}
# One start per process, as the librarian starts the program; the first warms the server's and the
# system's caches and is not counted.
i=0
while [ $i -le "$starts" ]; do
    QT_QPA_PLATFORM=offscreen "$root/build-bench/bin/bench_inditas" "$items" $([ $i -eq 0 ] && echo --bemelegit) \
        2>&1 | grep -v propagateSizeHints
    i=$((i + 1))
done
