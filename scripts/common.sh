# Shared by run.sh and test.sh: install what is missing, build.
# shellcheck shell=bash

LAPINDA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LAPINDA_BUILD=${LAPINDA_BUILD:-$LAPINDA_ROOT/build}

LAPINDA_PACKAGES=(
    cmake ninja-build g++ pkg-config
    # The Debian package: dpkg-shlibdeps for its library dependencies, rsvg-convert for the icon's
    # PNG sizes, the validators of the desktop and software-centre entries, and xdg-utils, a
    # run-time dependency of the package that the package test finds installed.
    dpkg-dev librsvg2-bin desktop-file-utils appstream xdg-utils
    qt6-base-dev libqt6sql6-mysql libmariadb-dev qt6-translations-l10n
    mariadb-server mariadb-client
    libcups2-dev libxlsxwriter-dev libzip-dev libzint-dev
    xvfb xauth poppler-utils fonts-dejavu-core fonts-liberation2 openssl
    # The window position tests under a real window manager (scripts/wm-private.sh): openbox
    # frames the windows, xprop (x11-utils) tells when it is ready.
    openbox x11-utils
    python3-openpyxl
    cups printer-driver-cups-pdf zbar-tools
    pxlib-dev
    # The cluster test: MariaDB's Galera replication, and rsync for a node catching up.
    galera-4 rsync
)

lapinda_install() {
    local missing=()
    for p in "${LAPINDA_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # The package's own service must not start: we run our own server.
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# LAPINDA_SANITIZE=1 (scripts/sanitize-test.sh) builds with the sanitizers, in a folder of its
# own (LAPINDA_BUILD), so that the ordinary build is never mixed with it.
lapinda_build() {
    local type=${1:-RelWithDebInfo} sanitize=OFF
    [ "${LAPINDA_SANITIZE:-0}" = 1 ] && sanitize=ON
    cmake -S "$LAPINDA_ROOT" -B "$LAPINDA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
        -DLAPINDA_SANITIZE="$sanitize" >/dev/null
    # LAPINDA_TARGETS (a developer's run of a few tests) builds only the targets it names.
    local targets=()
    for t in ${LAPINDA_TARGETS:-}; do targets+=(--target "$t"); done
    cmake --build "$LAPINDA_BUILD" -j"$(nproc)" "${targets[@]}"
}

# A random password: hex digits only, so it survives every layer unchanged. (od reads exactly
# what it needs: no pipe is cut short, which pipefail would report as a failure.)
lapinda_random_password() {
    od -An -tx1 -N16 /dev/urandom | tr -d ' \n'
}

# Runs SQL from standard input as the private server's root, through its socket.
lapinda_root_sql() {
    local datadir=$1
    mariadb --no-defaults --socket="$datadir/mysqld.sock" -uroot
}

# Finds a free TCP port on the loopback interface, starting from $1.
lapinda_free_port() {
    local port=$1
    while (echo >/dev/tcp/127.0.0.1/"$port") 2>/dev/null; do
        port=$((port + 1))
    done
    echo "$port"
}

# The program's own account on the private server ($1: data folder, $2: password, or "" to keep
# the one it has): rights on the library databases only — the demo library ($3) and every
# database whose name starts with "lapinda_" — never on the server as a whole.
lapinda_program_account() {
    local datadir=$1 password=$2 database=$3
    # The name goes into GRANT statements run as root.
    if ! [[ $database =~ ^[A-Za-z0-9_]{1,64}$ ]]; then
        echo "Érvénytelen adatbázisnév: $database" >&2
        return 1
    fi
    {
        if [ -n "$password" ]; then
            echo "CREATE OR REPLACE USER 'lapinda'@'127.0.0.1' IDENTIFIED BY '$password';"
        fi
        echo "REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'lapinda'@'127.0.0.1';"
        echo "GRANT ALL PRIVILEGES ON \`lapinda\\_%\`.* TO 'lapinda'@'127.0.0.1';"
        echo "GRANT ALL PRIVILEGES ON \`$database\`.* TO 'lapinda'@'127.0.0.1';"
    } | lapinda_root_sql "$datadir"
}

# The tests' account on a server of ours ($1: its data folder, $2: its port), with every right;
# exports the LAPINDA_TEST_* variables the tests read, and gives every window and settings file of
# a test a folder under $3 (a throwaway folder).
lapinda_test_account() {
    local datadir=$1 port=$2 work=$3 password
    password=$(lapinda_random_password)
    lapinda_root_sql "$datadir" <<SQL
CREATE USER 'lapinda_test'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'lapinda_test'@'127.0.0.1' WITH GRANT OPTION;
SQL
    export LAPINDA_TEST_HOST=127.0.0.1 LAPINDA_TEST_PORT=$port LAPINDA_TEST_USER=lapinda_test
    export LAPINDA_TEST_PASSWORD=$password
    export LAPINDA_DATA_DIR=$work/data HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$LAPINDA_DATA_DIR" "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}
