#!/usr/bin/env bash
# scripts/bench lists: builds bench_lists in the given build folder and runs it
# in a window (under Xvfb when there is no display). Last line: the headline.
set -euo pipefail
BUILD_DIR=${1:?build folder}
shift
cmake --build "$BUILD_DIR" --target bench_lists
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD_DIR/bench/bench_lists" "$@"
fi
exec "$BUILD_DIR/bench/bench_lists" "$@"
