#!/usr/bin/env bash
# Runs a test program in a real X session: a virtual display of its own with
# the openbox window manager, so that stacking, focus and title bars are the
# window manager's and input comes through the X server (xdotool). Fails,
# naming it, when something of the session is missing or does not start.
#
# Sessions start side by side (ctest -j), which a loaded machine makes slow:
# - Xvfb runs with -noreset: otherwise it resets whenever its last client
#   leaves and drops the connections that come meanwhile, so openbox,
#   connecting as an xprop looking for it left, could not open the display.
# - The waits have time limits, not counts of tries that load stretches.
# - openbox is ended and waited for before its server: killed together, it
#   aborted now and then as the server went from under it. Neither outlives
#   the session.
# - A start that fails all the same is ended and made again.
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

# ends a process of ours and waits until it has gone, killing it outright
# when it is still there after five seconds
end_process() {
  local pid="$1"
  kill "$pid" 2>/dev/null || return 0
  local deadline=$((SECONDS + 5))
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
end_session() {
  # the manager first, gone before its display vanishes
  if [ -n "$wmpid" ]; then end_process "$wmpid"; fi
  if [ -n "$xpid" ]; then end_process "$xpid"; fi
  wmpid=""; xpid=""
}
cleanup() {
  end_session
  rm -rf "$tmp"
}
trap cleanup EXIT

# waits up to $1 seconds for the command after it to succeed; gives up early
# when the process $2 has gone
await() {
  local deadline=$((SECONDS + $1)) pid="$2"
  shift 2
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
announced() { [ -s "$tmp/display" ]; }
answers() { xprop -root >/dev/null 2>&1; }
# the window manager owns the screen once it has set its check window
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# one start of the session; on failure says why in $failed
start_session() {
  # the server picks a free display number and writes it to the descriptor
  exec 5>"$tmp/display"
  Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
  xpid=$!
  await 20 "$xpid" announced || true
  exec 5>&-
  if ! announced; then
    failed="Xvfb did not start: $(cat "$tmp/xvfb.log")"
    return 1
  fi
  DISPLAY=":$(head -n1 "$tmp/display")"
  export DISPLAY
  if ! await 20 "$xpid" answers; then
    failed="the X server on $DISPLAY did not answer: $(cat "$tmp/xvfb.log")"
    return 1
  fi
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  wmpid=$!
  if ! await 20 "$wmpid" managed; then
    failed="openbox did not take the screen $DISPLAY: $(cat "$tmp/openbox.log")"
    return 1
  fi
}

starts=3
failed=""
for start in $(seq 1 "$starts"); do
  if start_session; then
    failed=""
    break
  fi
  echo "X session start $start of $starts failed: $failed" >&2
  end_session
done
if [ -n "$failed" ]; then
  echo "the X session cannot be had: each of $starts starts failed (above)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb
"$@"
