#!/usr/bin/env bash
# Runs a window test on an X display of its own: a virtual screen (Xvfb) that
# this script starts, and ends, for the one test. Window tests running side by
# side on one display took each other's activation and keyboard focus, and the
# server's own pointer events reached a window in the middle of a test's drag.
# Usage: tests/own_display.sh PROGRAM [ARGS...]
set -uo pipefail

if ! command -v Xvfb >/dev/null; then
  echo "own_display: Xvfb is not installed (scripts/install-deps installs it)" >&2
  exit 1
fi

fifo_dir=$(mktemp -d)
xvfb_pid=""
stop_display() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$fifo_dir"
}
trap stop_display EXIT
trap 'exit 143' TERM INT
mkfifo "$fifo_dir/display"

# -displayfd: the server picks a free display number itself and writes it to
# the descriptor once it accepts connections, so parallel tests never collide.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
display=""
if ! read -r -t 20 display <"$fifo_dir/display" || [[ -z $display ]]; then
  echo "own_display: Xvfb did not start:" >&2
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi

# A preload meant for the test (the sanitizer build's) is given to it alone,
# not to this script or the display server.
DISPLAY=":$display" LD_PRELOAD="${TAVELO_TEST_PRELOAD:-${LD_PRELOAD:-}}" "$@"
