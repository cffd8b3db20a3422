#!/usr/bin/env bash
# scripts/bench journey: builds bench_journey in the given build folder and runs
# it in a window (under Xvfb when there is no display). Last line: the headline.
set -euo pipefail
BUILD_DIR=${1:?build folder}
shift
cmake --build "$BUILD_DIR" --target bench_journey
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD_DIR/bench/bench_journey" "$@"
fi
exec "$BUILD_DIR/bench/bench_journey" "$@"
