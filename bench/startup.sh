#!/usr/bin/env bash
# Start-up: process start to the first frame that shows the home tab's titles,
# against a minimal Qt Quick window program measured in the same run; and the
# resident memory of each at that point. Both run under the same Xvfb server.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
BUILD_DIR=$(cd "${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}" && pwd)
RUNS=${2:-7}
cmake --build "$BUILD_DIR" --target tavelo tavelo-sample-server bench_startup_minimal >/dev/null

work=$(mktemp -d)
server_pid=""
cleanup() {
  if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# One catalogue for every run, so only the program's own start is measured.
"$BUILD_DIR/tools/sample-catalogue/tavelo-sample-server" --port 0 >"$work/server.out" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do [[ -s $work/server.out ]] && break; sleep 0.1; done
origin=$(head -n1 "$work/server.out")
[[ $origin == http://127.0.0.1:* ]] || { echo "startup: the sample catalogue did not start" >&2; exit 1; }

cat >"$work/measure.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
for i in \$(seq $RUNS); do
  TAVELO_EXIT_AFTER_HOME_FRAME=1 /usr/bin/time -f "tavelo %e %M" -a -o "$work/times" \
    "$BUILD_DIR/host/tavelo" --origin "$origin" --profile "$work/profile-\$i" >"$work/tavelo-\$i.log" 2>&1
  grep -q "home data drawn" "$work/tavelo-\$i.log"
  /usr/bin/time -f "minimal %e %M" -a -o "$work/times" "$BUILD_DIR/bench/bench_startup_minimal" >/dev/null 2>&1
done
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/measure.sh"

# Medians of the runs (the first of each warms the file cache and is dropped).
python3 - "$work/times" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
def figures(name):
    runs = [(float(t), int(kb)) for n, t, kb in rows if n == name][1:]
    return statistics.median(t for t, _ in runs), statistics.median(kb for _, kb in runs)
t_app, rss_app = figures("tavelo")
t_min, rss_min = figures("minimal")
print(f"tavelo : start to home data drawn {t_app*1000:.0f} ms, resident {rss_app/1024:.1f} MB")
print(f"minimal: start to first frame     {t_min*1000:.0f} ms, resident {rss_min/1024:.1f} MB")
print(f"startup: tavelo/minimal {t_app/t_min:.2f} rss/minimal {rss_app/rss_min:.2f}")
PY
