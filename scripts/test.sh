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

# A throwaway server: a commit may be lost on a power cut, which spares the disk a flush at each of
# the tests' many commits. (The library's own private server commits durably.)
"$LAPINDA_ROOT/scripts/mariadb-private.sh" start "$work/mariadb" "$port" --innodb-flush-log-at-trx-commit=2
lapinda_test_account "$work/mariadb" "$port" "$work"
export LAPINDA_TEST_ROOT_SOCKET=$work/mariadb/mysqld.sock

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
