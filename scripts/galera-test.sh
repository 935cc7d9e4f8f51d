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
# The account made on node 1 replicates to the others.
lapinda_test_account "$work/klaszter/node1" "$base" "$work"
export LAPINDA_GALERA_KISZOLGALOK="127.0.0.1:$base,127.0.0.1:$((base + 1)),127.0.0.1:$((base + 2))"
export LAPINDA_GALERA_MAPPA=$work/klaszter LAPINDA_GALERA_ALAPPORT=$base
export QT_QPA_PLATFORM=offscreen LAPINDA_BIN_DIR=$LAPINDA_BUILD/bin

"$LAPINDA_BUILD/tests/galera_tst_klaszter" "$@"
