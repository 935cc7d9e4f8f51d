#!/usr/bin/env bash
# Runs a command on a private X server with a real window manager (Xvfb and openbox), for the
# window tests that need frames: offscreen a window has none, so where a frame lands is seen only
# here.
#   wm-private.sh COMMAND [ARGS...]
# The server takes a free display of its own; the command gets DISPLAY and QT_QPA_PLATFORM=xcb
# and starts only once openbox manages the screen. Both are stopped afterwards; the exit status is
# the command's.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: wm-private.sh COMMAND [ARGS...]" >&2; exit 2; }

work=$(mktemp -d /tmp/lapinda-wm.XXXXXX)
xvfb_pid="" wm_pid=""
cleanup() {
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 143" TERM INT

# Xvfb picks a free display itself and writes its number once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=""
read -r -t 20 display <"$work/display" || true
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$display

# Margins as a panel would keep: the work area is smaller than the screen, so that a window kept
# on the screen but under the panel is told from one kept on the work area.
cat >"$work/rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>40</top><bottom>30</bottom><left>24</left><right>0</right></margins>
</openbox_config>
RC
openbox --sm-disable --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready when it has announced itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
