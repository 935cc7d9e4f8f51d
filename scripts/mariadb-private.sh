#!/usr/bin/env bash
# A private MariaDB server under a folder of ours: no system service, no /etc/mysql.
#   mariadb-private.sh start DATADIR PORT [--ssl-cert=FILE --ssl-key=FILE [--ssl-ca=FILE]]
#                                        [--sql-mode=MODE] [--innodb-flush-log-at-trx-commit=N]
#                                           initialise (once) and start; waits until it answers;
#                                           with a certificate and its key it also offers TLS; a
#                                           server-wide sql_mode is for tests of the session set-up;
#                                           every commit is on disk when it returns (1) unless a
#                                           throwaway server asks for less
#   mariadb-private.sh stop DATADIR         stop it by its own PID and wait until it is gone
#   mariadb-private.sh status DATADIR       exit 0 when it runs
# root has no password and is reachable only through the socket in DATADIR, a folder only its owner
# can enter (0700); root's TCP accounts and anonymous accounts are removed at every start. Files
# the server reads or writes for SQL (LOAD_FILE, INTO OUTFILE) stay in DATADIR/files. Programs get
# their own accounts (see run.sh and test.sh).
set -euo pipefail

cmd=${1:?start|stop|status}
datadir=$(realpath -m "${2:?data folder}")
sock="$datadir/mysqld.sock"
pidfile="$datadir/mysqld.pid"

find_bin() {
    for d in /usr/sbin /usr/bin /usr/local/sbin /usr/local/bin; do
        [ -x "$d/$1" ] && { echo "$d/$1"; return; }
    done
    command -v "$1"
}

running() {
    [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null
}

case "$cmd" in
start)
    port=${3:?port}
    # Only the TLS files, the sql_mode and the commit's durability may be passed on.
    tls=()
    flush=1
    for a in "${@:4}"; do
        case "$a" in
        --ssl-cert=?* | --ssl-key=?* | --ssl-ca=?* | --sql-mode=?*) tls+=("$a") ;;
        --innodb-flush-log-at-trx-commit=[012]) flush=${a#*=} ;;
        *)
            echo "unknown option: $a" >&2
            exit 2
            ;;
        esac
    done
    if running; then
        echo "MariaDB already runs in $datadir"
        exit 0
    fi
    mkdir -p "$datadir" "$datadir/files"
    chmod 700 "$datadir" "$datadir/files"
    if [ ! -d "$datadir/db/mysql" ]; then
        "$(find_bin mariadb-install-db)" --no-defaults --user="$(id -un)" --datadir="$datadir/db" \
            --auth-root-authentication-method=normal --skip-test-db >"$datadir/install.log" 2>&1 || {
            cat "$datadir/install.log" >&2
            exit 1
        }
    fi
    "$(find_bin mariadbd)" --no-defaults --user="$(id -un)" --datadir="$datadir/db" --socket="$sock" \
        --port="$port" --bind-address=127.0.0.1 --pid-file="$pidfile" --log-error="$datadir/error.log" \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_hungarian_ci \
        --skip-name-resolve --innodb-buffer-pool-size=512M --innodb-flush-log-at-trx-commit="$flush" \
        --secure-file-priv="$datadir/files" "${tls[@]}" \
        >/dev/null 2>&1 &
    for _ in $(seq 1 120); do
        if "$(find_bin mariadb-admin)" --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; then
            # Only the owner, through the socket, is root.
            "$(find_bin mariadb)" --no-defaults --socket="$sock" -uroot <<SQL
DROP USER IF EXISTS 'root'@'127.0.0.1', 'root'@'::1', 'root'@'$(uname -n)', ''@'localhost', ''@'$(uname -n)';
SQL
            exit 0
        fi
        sleep 0.5
    done
    echo "MariaDB did not start; see $datadir/error.log" >&2
    tail -20 "$datadir/error.log" >&2 || true
    exit 1
    ;;
stop)
    if running; then
        pid=$(cat "$pidfile")
        kill "$pid"
        for _ in $(seq 1 120); do
            kill -0 "$pid" 2>/dev/null || exit 0
            sleep 0.5
        done
        echo "MariaDB ($pid) did not stop in time" >&2
        exit 1
    fi
    ;;
status)
    running
    ;;
*)
    echo "usage: $0 start DATADIR PORT [--ssl-cert=FILE --ssl-key=FILE [--ssl-ca=FILE]] [--sql-mode=MODE] [--innodb-flush-log-at-trx-commit=N] | stop DATADIR | status DATADIR" >&2
    exit 2
    ;;
esac
