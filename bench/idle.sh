#!/usr/bin/env bash
# scripts/bench idle: builds bench_idle and runs it; it counts the frames its
# window draws, so it runs under Xvfb when there is no display.
set -euo pipefail
BUILD_DIR=${1:?build folder}
shift
cmake --build "$BUILD_DIR" --target bench_idle
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD_DIR/bench/bench_idle" "$@"
fi
exec "$BUILD_DIR/bench/bench_idle" "$@"
