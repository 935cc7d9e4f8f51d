#!/usr/bin/env bash
# Installs what is missing, builds, makes sure a library database is there and starts Lapinda.
#
# Without a configured server, a private MariaDB runs under the data folder while Lapinda runs
# and is stopped again when it ends. To use a shared server instead, point
# LAPINDA_DB_OPTION_FILE at a MariaDB option file whose [client] group holds host, port, user and
# password (mode 0600); see the README.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

lapinda_install
lapinda_build RelWithDebInfo

data=${LAPINDA_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Lapinda}
mkdir -p "$data"
# Settings with database logins, the error log and pictures: the owner's only.
chmod 700 "$data"
export LAPINDA_DATA_DIR=$data
database=${LAPINDA_DEMO_DATABASE:-lapinda_demo}
display_name=${LAPINDA_DEMO_NAME:-Bemutató könyvtár}
upd="$LAPINDA_BUILD/bin/Lapinda_Upd"

started_private=0
if [ -n "${LAPINDA_DB_OPTION_FILE:-}" ]; then
    options=$LAPINDA_DB_OPTION_FILE
else
    server="$data/mariadb"
    mkdir -p "$server"
    options="$server/lapinda.cnf"
    if [ ! -f "$server/port" ]; then
        lapinda_free_port 3316 >"$server/port"
    fi
    port=$(cat "$server/port")
    if ! "$LAPINDA_ROOT/scripts/mariadb-private.sh" status "$server"; then
        "$LAPINDA_ROOT/scripts/mariadb-private.sh" start "$server" "$port"
        started_private=1
    fi
    if [ ! -f "$options" ]; then
        # The program's own account; its password lives only in owner-readable files.
        password=$(lapinda_random_password)
        lapinda_program_account "$server" "$password" "$database"
        (umask 077 && printf '[client]\nhost=127.0.0.1\nport=%s\nuser=lapinda\npassword=%s\n' \
            "$port" "$password" >"$options")
    else
        # An account made by an earlier version may hold rights on the whole server.
        lapinda_program_account "$server" "" "$database"
    fi
fi

stop_private() {
    if [ "$started_private" = 1 ]; then
        "$LAPINDA_ROOT/scripts/mariadb-private.sh" stop "$data/mariadb"
    fi
}
trap stop_private EXIT

# Creates the demo library the first time; later runs load the scripts again over it, so that it
# takes this build's tables and procedures, and leave its data.
"$upd" --option-file "$options" create --database "$database" --upgrade --demo
# Registers it as a database profile unless the settings file already has one for it.
"$upd" --option-file "$options" register --database "$database" --name "$display_name" \
    --data-dir "$data"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Nincs grafikus kijelző (DISPLAY): a program virtuális kijelzőn (Xvfb) indul." >&2
    xvfb-run -a -s "-screen 0 1280x800x24" "$LAPINDA_BUILD/bin/lapinda" "$@"
else
    "$LAPINDA_BUILD/bin/lapinda" "$@"
fi
