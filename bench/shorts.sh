#!/usr/bin/env bash
# scripts/bench shorts: builds bench_shorts and runs it; the feed draws its
# frames in a window, so it runs under Xvfb when there is no display.
set -euo pipefail
BUILD_DIR=${1:?build folder}
shift
cmake --build "$BUILD_DIR" --target bench_shorts
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD_DIR/bench/bench_shorts" "$@"
fi
exec "$BUILD_DIR/bench/bench_shorts" "$@"
