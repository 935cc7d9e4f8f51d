#!/usr/bin/env bash
# A private CUPS scheduler under a folder of ours, for the printing tests: no system service, its
# own socket, two queues.
#   cups-private.sh start DIR   start it and add the queues; prints the socket path (CUPS_SERVER)
#   cups-private.sh stop DIR    stop it and remove the PDF queue's configuration
# Queues:
#   LapindaNyers  a raw queue whose jobs land unchanged in DIR/out/nyers.prn (each job replaces it,
#                 written beside it and renamed, so a reader never sees half a job)
#   LapindaPDF    a CUPS-PDF printer; its PDFs land in DIR/out/pdf
# CUPS-PDF reads its per-queue settings only from /etc/cups, so the PDF queue's name carries a
# random part and its file there is removed again on stop.
set -euo pipefail

cmd=${1:?start|stop}
dir=$(realpath -m "${2:?folder}")

case "$cmd" in
start)
    mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,out/pdf,tmp}
    # Filters and backends run as lp: they must reach the spool and write the output.
    chmod 755 "$dir" "$dir/out"
    chmod 1777 "$dir/out/pdf" "$dir/tmp"
    # The scheduler's programs, plus a backend of ours that writes a job unchanged into a file
    # (CUPS's own file: device sends nothing for a raw queue). Mode 0700: it runs as root.
    mkdir -p "$dir/lib/backend"
    for d in /usr/lib/cups/*; do
        [ "$(basename "$d")" = backend ] || ln -sfn "$d" "$dir/lib/$(basename "$d")"
    done
    for b in /usr/lib/cups/backend/*; do ln -sfn "$b" "$dir/lib/backend/$(basename "$b")"; done
    cat > "$dir/lib/backend/lapinda-fajl" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'file lapinda-fajl "Unknown" "Lapinda: file"'
    exit 0
fi
out="${DEVICE_URI#lapinda-fajl:}"
if [ $# -ge 6 ]; then cat "$6" > "$out.tmp"; else cat > "$out.tmp"; fi || exit 1
mv -f "$out.tmp" "$out"
BACKEND
    chmod 700 "$dir/lib/backend/lapinda-fajl"
    cat > "$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel ${LAPINDA_CUPS_LOGLEVEL:-warn}
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin $dir/lib
SystemGroup root
CONF
    /usr/sbin/cupsd -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf"
    export CUPS_SERVER="$dir/cups.sock"
    for _ in $(seq 100); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.1
    done
    lpstat -r >/dev/null
    lpadmin -p LapindaNyers -E -v "lapinda-fajl:$dir/out/nyers.prn" -o printer-is-shared=false
    pdfsor="LapindaPDF"
    if [ -x /usr/lib/cups/backend/cups-pdf ]; then
        pdfsor="LapindaPDF_$(head -c 6 /dev/urandom | od -An -tx1 | tr -d ' \n')"
        printf 'Out %s\nLog %s\nAnonDirName %s\nGrp root\n' "$dir/out/pdf" "$dir/log" "$dir/out/pdf" \
            > "/etc/cups/cups-pdf-$pdfsor.conf"
        echo "$pdfsor" > "$dir/pdf-queue"
        lpadmin -p "$pdfsor" -E -v "cups-pdf:/$pdfsor" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
            -o printer-is-shared=false
    fi
    echo "$CUPS_SERVER"
    ;;
stop)
    if [ -f "$dir/pdf-queue" ]; then
        rm -f "/etc/cups/cups-pdf-$(cat "$dir/pdf-queue").conf"
    fi
    # The scheduler starts again as a daemon with "-C" in place of "-c": match either.
    pkill -f "cupsd -[cC] $dir/etc/cupsd.conf" 2>/dev/null || true
    for _ in $(seq 50); do
        pgrep -f "cupsd -[cC] $dir/etc/cupsd.conf" >/dev/null || break
        sleep 0.1
    done
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
