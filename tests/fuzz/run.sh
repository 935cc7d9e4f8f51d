#!/usr/bin/env bash
# Builds the parsers' fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers)
# in a build folder of their own and runs each for the given number of seconds, two at a time,
# starting from the seeds in tests/fuzz/korpusz/<target>/.
#
#   tests/fuzz/run.sh <seconds> [target...]
#
# Environment: LAPINDA_FUZZ_BUILD (build folder, default build-fuzz in the repository),
# LAPINDA_FUZZ_OUT (grown corpora, logs and findings, default /tmp/lapinda-fuzz),
# LAPINDA_FUZZ_JOBS (targets run at the same time, default 2).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
seeds="$root/tests/fuzz/korpusz"
build="${LAPINDA_FUZZ_BUILD:-$root/build-fuzz}"
out="${LAPINDA_FUZZ_OUT:-/tmp/lapinda-fuzz}"
jobs="${LAPINDA_FUZZ_JOBS:-2}"

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
    echo "usage: $0 <seconds> [target...]" >&2
    exit 2
fi
seconds=$1
shift
if [[ $# -gt 0 ]]; then
    targets=("$@")
else
    targets=()
    for d in "$seeds"/*/; do targets+=("$(basename "$d")"); done
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DLAPINDA_FUZZ=ON "${launcher[@]}" >/dev/null
CCACHE_BASEDIR="$root" cmake --build "$build" -j2 --target "${targets[@]}"

# Qt keeps some of its one-time allocations until exit; LeakSanitizer would report them as leaks
# of every input, so leak detection is off (-detect_leaks=0). ASan and UBSan stay on.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=0"
export QT_QPA_PLATFORM=offscreen

run_one() {
    local t=$1 dir="$out/$1"
    mkdir -p "$dir/korpusz" "$dir/leletek"
    nice -n 10 "$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -detect_leaks=0 \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$dir/leletek/" \
        "$dir/korpusz" "$seeds/$t" >"$dir/naplo.txt" 2>&1 || true
}

running=0
for t in "${targets[@]}"; do
    run_one "$t" &
    running=$((running + 1))
    if [[ $running -ge $jobs ]]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

status=0
# Corpus: libFuzzer's own count of the inputs it keeps (seeds included) at the end of the run, and
# the files in the grown corpus folder.
printf '%-20s %8s %11s %14s %6s %s\n' target seconds executions corpus files findings
for t in "${targets[@]}"; do
    dir="$out/$t"
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/naplo.txt" | tail -1 | grep -o '[0-9]*$' || true)
    secs=$(grep -o '^Done [0-9]* runs in [0-9]* second' "$dir/naplo.txt" | tail -1 | grep -o '[0-9]* second' | grep -o '[0-9]*' || true)
    corp=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$dir/naplo.txt" | tail -1 | cut -d' ' -f2 || true)
    files=$(find "$dir/korpusz" -type f | wc -l)
    findings=$(find "$dir/leletek" -type f | wc -l)
    printf '%-20s %8s %11s %14s %6s %s\n' "$t" "${secs:-?}" "${execs:-?}" "${corp:-?}" "$files" "$findings"
    find "$dir/leletek" -type f -printf '    %p\n'
    [[ $findings -eq 0 && -n $execs ]] || status=1
done
exit $status
