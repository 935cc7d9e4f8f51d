#!/usr/bin/env bash
# A MariaDB Galera cluster of three private nodes on the loopback interface, for the cluster test
# and for trying several workstations on a cluster on one machine. No system service, no /etc/mysql.
#   galera-cluster.sh start DIR BASEPORT   node N (1..3) takes SQL port BASEPORT+N-1, group port
#                                           BASEPORT+10+N, state-transfer ports BASEPORT+20+N and
#                                           BASEPORT+30+N; its data in DIR/nodeN. Node 1 starts the
#                                           cluster, nodes 2 and 3 join it. Waits until all three
#                                           are synced.
#   galera-cluster.sh node DIR BASEPORT N   starts node N again (after it was stopped or killed):
#                                           it rejoins the running cluster and catches up with the
#                                           writes it missed from the others' cache (IST)
#   galera-cluster.sh stop DIR              stops every node that runs
#   galera-cluster.sh kill DIR N            kills node N at once (SIGKILL), as a power cut would
# root has no password and is reachable only through each node's socket in DIR/nodeN (0700).
set -euo pipefail

cmd=${1:?start|node|stop|kill}
dir=$(realpath -m "${2:?folder}")
provider=${LAPINDA_GALERA_PROVIDER:-/usr/lib/galera/libgalera_smm.so}

find_bin() {
    for d in /usr/sbin /usr/bin /usr/local/sbin /usr/local/bin; do
        [ -x "$d/$1" ] && { echo "$d/$1"; return; }
    done
    command -v "$1"
}

# The nodes run as the caller, or as MariaDB's own account when the caller is root: a joining
# node's state transfer runs an rsync daemon as the server's account, and one started by root
# would drop to "nobody" and could not write the node's data.
konto=$(id -un)
if [ "$(id -u)" -eq 0 ] && id mysql >/dev/null 2>&1; then konto=mysql; fi

pid_of() { cat "$dir/node$1/mysqld.pid" 2>/dev/null || true; }
running() {
    local pid
    pid=$(pid_of "$1")
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

# The node's own state as the cluster sees it ("Synced" when it takes work).
state() {
    "$(find_bin mariadb)" --no-defaults --socket="$dir/node$1/mysqld.sock" -uroot -N -B \
        -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2
}

start_node() {
    local n=$1 base=$2 bootstrap=${3:-}
    local node="$dir/node$n"
    local port=$((base + n - 1)) gport=$((base + 10 + n)) ist=$((base + 20 + n)) sst=$((base + 30 + n))
    local members="127.0.0.1:$((base + 11)),127.0.0.1:$((base + 12)),127.0.0.1:$((base + 13))"
    if running "$n"; then return 0; fi
    mkdir -p "$node/files" "$node/db"
    chmod 700 "$node"
    # The folder holding the nodes is the caller's; the server's account only passes through it.
    chmod 711 "$dir"
    chown -R "$konto" "$node"
    if [ ! -d "$node/db/mysql" ] && [ "$n" = 1 ]; then
        "$(find_bin mariadb-install-db)" --no-defaults --user="$konto" --datadir="$node/db" \
            --auth-root-authentication-method=normal --skip-test-db >"$node/install.log" 2>&1 || {
            cat "$node/install.log" >&2
            exit 1
        }
    fi
    local args=(--no-defaults --user="$konto" --datadir="$node/db" --socket="$node/mysqld.sock"
        --port="$port" --bind-address=127.0.0.1 --pid-file="$node/mysqld.pid"
        --log-error="$node/error.log" --character-set-server=utf8mb4
        --collation-server=utf8mb4_hungarian_ci --skip-name-resolve
        --innodb-buffer-pool-size=128M --innodb-log-file-size=48M --innodb-autoinc-lock-mode=2
        --binlog-format=ROW --default-storage-engine=InnoDB
        --wsrep-on=ON --wsrep-provider="$provider" --wsrep-cluster-name=lapinda_klaszter
        --wsrep-node-name="node$n" --wsrep-node-address="127.0.0.1:$gport"
        --wsrep-cluster-address="gcomm://$members"
        "--wsrep-provider-options=gmcast.listen_addr=tcp://127.0.0.1:$gport;ist.recv_addr=127.0.0.1:$ist;gcache.size=128M;evs.suspect_timeout=PT3S;evs.inactive_timeout=PT6S;evs.keepalive_period=PT1S;evs.inactive_check_period=PT1S;evs.install_timeout=PT6S;pc.wait_prim_timeout=PT10S"
        --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$sst"
        --secure-file-priv="$node/files")
    if [ -n "$bootstrap" ]; then args+=(--wsrep-new-cluster); fi
    "$(find_bin mariadbd)" "${args[@]}" >/dev/null 2>&1 &
    for _ in $(seq 1 240); do
        if [ "$(state "$n")" = Synced ]; then return 0; fi
        sleep 0.5
    done
    echo "Galera node $n did not become synced; see $node/error.log" >&2
    tail -30 "$node/error.log" >&2 || true
    exit 1
}

stop_node() {
    local n=$1 pid
    pid=$(pid_of "$n")
    running "$n" || return 0
    kill "$pid"
    for _ in $(seq 1 120); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.5
    done
    kill -9 "$pid" 2>/dev/null || true
}

case "$cmd" in
start)
    base=${3:?base port}
    start_node 1 "$base" bootstrap
    # Only the owner, through the socket, is root (the accounts replicate to the other nodes).
    "$(find_bin mariadb)" --no-defaults --socket="$dir/node1/mysqld.sock" -uroot <<SQL
DROP USER IF EXISTS 'root'@'127.0.0.1', 'root'@'::1', 'root'@'$(uname -n)', ''@'localhost', ''@'$(uname -n)';
SQL
    start_node 2 "$base"
    start_node 3 "$base"
    ;;
node)
    start_node "${4:?node}" "${3:?base port}"
    ;;
stop)
    # The last node to stop is the one that may start the cluster again (safe_to_bootstrap).
    for n in 3 2 1; do stop_node "$n"; done
    ;;
kill)
    n=${3:?node}
    pid=$(pid_of "$n")
    [ -n "$pid" ] && kill -9 "$pid"
    ;;
*)
    echo "usage: $0 start DIR BASEPORT | node DIR BASEPORT N | stop DIR | kill DIR N" >&2
    exit 2
    ;;
esac
