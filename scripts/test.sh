#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway MariaDB, runs every test, stops the server,
# then runs the cluster test on a Galera cluster of its own (scripts/galera-test.sh). Extra
# arguments go to ctest (for example: -R db.) and leave the cluster test out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

lapinda_install
lapinda_build RelWithDebInfo

work=$(mktemp -d /tmp/lapinda-test.XXXXXX)
port=$(lapinda_free_port 3407)
cleanup() {
    "$LAPINDA_ROOT/scripts/cups-private.sh" stop "$work/cups" || true
    "$LAPINDA_ROOT/scripts/mariadb-private.sh" stop "$work/mariadb" || true
    rm -rf "$work"
}
trap cleanup EXIT

"$LAPINDA_ROOT/scripts/mariadb-private.sh" start "$work/mariadb" "$port"
password=$(lapinda_random_password)
lapinda_root_sql "$work/mariadb" <<SQL
CREATE USER 'lapinda_test'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'lapinda_test'@'127.0.0.1' WITH GRANT OPTION;
SQL

export LAPINDA_TEST_HOST=127.0.0.1 LAPINDA_TEST_PORT=$port LAPINDA_TEST_USER=lapinda_test
export LAPINDA_TEST_PASSWORD=$password
export LAPINDA_TEST_ROOT_SOCKET=$work/mariadb/mysqld.sock
# Every window and settings file of a test lives in the throwaway folder.
export LAPINDA_DATA_DIR=$work/data HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$LAPINDA_DATA_DIR" "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A private CUPS scheduler for the printing tests (a raw queue into a file, a PDF printer). The
# tests that print through it point CUPS_SERVER at it themselves; the others see no printer.
# Its filters run as lp and must pass through the throwaway folder to reach their spool.
chmod 711 "$work"
"$LAPINDA_ROOT/scripts/cups-private.sh" start "$work/cups" > /dev/null
export LAPINDA_TEST_CUPS_SERVER=$work/cups/cups.sock
export LAPINDA_TEST_CUPS_NYERS=$work/cups/out/nyers.prn
export LAPINDA_TEST_CUPS_PDF_MAPPA=$work/cups/out/pdf
export LAPINDA_TEST_CUPS_PDF_SOR=$(cat "$work/cups/pdf-queue")

cd "$LAPINDA_BUILD"
ctest --output-on-failure -j2 "$@"

# The whole run ends with the cluster test (under a minute), which brings its own three servers;
# a run of chosen tests leaves it out.
if [ $# -eq 0 ]; then
    "$LAPINDA_ROOT/scripts/galera-test.sh"
fi
