#!/usr/bin/env bash
# Runs a test program in a real X session: a virtual display of its own with
# the openbox window manager, so that stacking, focus and title bars are the
# window manager's and input comes through the X server (xdotool). Fails,
# naming it, when something of the session is missing or does not start.
set -euo pipefail
lacking=()
for program in Xvfb openbox xdotool xprop; do
  command -v "$program" >/dev/null 2>&1 || lacking+=("$program")
done
if [ ${#lacking[@]} -gt 0 ]; then
  echo "the X session cannot be had: missing ${lacking[*]} (scripts/install-deps installs them)" >&2
  exit 1
fi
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
  kill -0 "$xpid" 2>/dev/null || break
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
managed=""
for _ in $(seq 1 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    managed=yes
    break
  fi
  kill -0 "$wmpid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$managed" ]; then
  echo "openbox did not take the screen $DISPLAY:" >&2; cat "$tmp/openbox.log" >&2; exit 1
fi
export QT_QPA_PLATFORM=xcb
"$@"
