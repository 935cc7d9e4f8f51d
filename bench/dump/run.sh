#!/bin/sh
# The SQL dump against mariadb-dump. The server login comes from the option file named by
# LAPINDA_BENCH_OPTION_FILE, or from the LAPINDA_TEST_* variables (source /tmp/testenv.sh).
# Usage: bench/dump/run.sh [items]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$root/build" --target bench_dump >/dev/null
exec "$root/build/bin/bench_dump" "$@"
