#!/usr/bin/env bash
# scripts/bench playback: builds bench_playback (and its floor program) and runs it;
# the drawn-frame figures need a window, so it runs under Xvfb when there is no display.
set -euo pipefail
BUILD_DIR=${1:?build folder}
shift
cmake --build "$BUILD_DIR" --target bench_playback
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD_DIR/bench/bench_playback" "$@"
fi
exec "$BUILD_DIR/bench/bench_playback" "$@"
