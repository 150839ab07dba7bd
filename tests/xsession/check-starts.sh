#!/usr/bin/env bash
# Starts X sessions (run-under-wm.sh) over and over in several loops side by
# side, as ctest -j starts the programs of tests/xsession, for a while: every
# start must come up at its first try with openbox on the screen, and end
# without a word on stderr (such as a retry, or an openbox that aborted). Any
# other start fails the test with its message.
#   check-starts.sh [RUN_UNDER_WM] (LARKSPAN_X_LOOPS, LARKSPAN_X_SECONDS)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
script="${1:-$here/run-under-wm.sh}"
loops="${LARKSPAN_X_LOOPS:-8}"
seconds="${LARKSPAN_X_SECONDS:-90}"
out="$(mktemp -d /tmp/larkspan-xstarts.XXXXXX)"
trap 'rm -rf "$out"' EXIT

# one loop: starts sessions until the time is up or some loop has seen a
# failed start; each start leaves a file, named after its outcome
start_loop() {
  local loop="$1" n=0 log
  while [ "$SECONDS" -lt "$seconds" ] && ! compgen -G "$out/failed.*" >/dev/null; do
    n=$((n + 1))
    log="$out/$loop.$n"
    if bash "$script" xprop -root _NET_SUPPORTING_WM_CHECK >"$log.out" 2>"$log.err" \
        && grep -q 'window id' "$log.out" && [ ! -s "$log.err" ]; then
      touch "$out/started.$loop.$n"
    else
      cat "$log.out" "$log.err" >"$out/failed.$loop.$n"
    fi
  done
}
for loop in $(seq 1 "$loops"); do
  start_loop "$loop" &
done
wait

started=$(find "$out" -name "started.*" | wc -l)
if compgen -G "$out/failed.*" >/dev/null; then
  for failure in "$out"/failed.*; do
    name="${failure##*/failed.}"
    echo "X session start ${name#*.} of loop ${name%%.*} failed:" >&2
    cat "$failure" >&2
  done
  echo "$started starts came up before it, $loops loops side by side" >&2
  exit 1
fi
echo "$started X sessions started, $loops loops side by side for ${seconds}s"
