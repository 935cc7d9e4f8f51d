#!/usr/bin/env bash
# The cluster test: installs what is missing (with Galera), builds, starts a three-node MariaDB
# Galera cluster on the loopback interface, runs two workstations against two of its nodes while
# one node is killed, checks the data, and stops the cluster again. Extra arguments go to the test
# program (for example -v2).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

lapinda_install
lapinda_build RelWithDebInfo

work=$(mktemp -d /tmp/lapinda-klaszter.XXXXXX)
# Nodes take SQL ports base..base+2 and cluster ports up to base+33.
base=$(lapinda_free_port 3600)
cleanup() {
    "$LAPINDA_ROOT/scripts/galera-cluster.sh" stop "$work/klaszter" || true
    rm -rf "$work"
}
trap cleanup EXIT
# The nodes run as MariaDB's own account when this runs as root: it passes through the folder.
chmod 711 "$work"

"$LAPINDA_ROOT/scripts/galera-cluster.sh" start "$work/klaszter" "$base"
password=$(lapinda_random_password)
mariadb --no-defaults --socket="$work/klaszter/node1/mysqld.sock" -uroot <<SQL
CREATE USER 'lapinda_test'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'lapinda_test'@'127.0.0.1' WITH GRANT OPTION;
SQL

export LAPINDA_TEST_HOST=127.0.0.1 LAPINDA_TEST_PORT=$base LAPINDA_TEST_USER=lapinda_test
export LAPINDA_TEST_PASSWORD=$password
export LAPINDA_GALERA_KISZOLGALOK="127.0.0.1:$base,127.0.0.1:$((base + 1)),127.0.0.1:$((base + 2))"
export LAPINDA_GALERA_MAPPA=$work/klaszter LAPINDA_GALERA_ALAPPORT=$base
export LAPINDA_DATA_DIR=$work/data HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$LAPINDA_DATA_DIR" "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen LAPINDA_BIN_DIR=$LAPINDA_BUILD/bin

"$LAPINDA_BUILD/tests/galera_tst_klaszter" "$@"
