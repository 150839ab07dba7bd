#!/usr/bin/env bash
# Runs a test program in a real X session: a virtual display of its own with
# the openbox window manager, so that stacking, focus and title bars are the
# window manager's and input comes through the X server (xdotool).
set -euo pipefail
tmp="$(mktemp -d /tmp/larkspan-x.XXXXXX)"
xpid=""; wmpid=""
cleanup() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# the server picks a free display number and writes it to the descriptor
exec 5>"$tmp/display"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 1 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
exec 5>&-
if [ ! -s "$tmp/display" ]; then
  echo "Xvfb did not start:" >&2; cat "$tmp/xvfb.log" >&2; exit 1
fi
export DISPLAY=":$(head -n1 "$tmp/display")"
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wmpid=$!
# the window manager owns the screen once it has set its check window
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
export QT_QPA_PLATFORM=xcb
"$@"
