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

# Each program is timed from just before it is started to the wall clock it prints at
# its drawn frame, and its memory is the peak resident memory up to that frame, which it
# prints then too (what comes after is not part of starting up: in the program the
# picture decoders and the renderer go on with what has come in, some 2-10 MB more
# before it gets to quit). /usr/bin/time gives the whole run to the exit and the peak
# resident memory to the exit, reported beside.
cat >"$work/measure.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
for i in \$(seq $RUNS); do
  start=\$(date +%s%3N)
  TAVELO_EXIT_AFTER_HOME_FRAME=1 /usr/bin/time -f "tavelo %e %M" -a -o "$work/times" \
    "$BUILD_DIR/host/tavelo" --origin "$origin" --profile "$work/profile-\$i" >"$work/tavelo-\$i.log" 2>&1
  drawn=\$(sed -n 's/.*home data drawn at .*(epoch \\([0-9]*\\) ms).*/\\1/p' "$work/tavelo-\$i.log")
  [[ -n \$drawn ]]
  echo "tavelo-drawn \$((drawn - start))" >>"$work/times"
  peak=\$(sed -n 's/.*resident at that frame: peak \\([0-9]*\\) kB.*/\\1/p' "$work/tavelo-\$i.log")
  [[ -n \$peak ]]
  echo "tavelo-peak \$peak" >>"$work/times"
  start=\$(date +%s%3N)
  /usr/bin/time -f "minimal %e %M" -a -o "$work/times" "$BUILD_DIR/bench/bench_startup_minimal" >"$work/minimal-\$i.log" 2>/dev/null
  drawn=\$(sed -n 's/first frame at epoch \\([0-9]*\\) ms/\\1/p' "$work/minimal-\$i.log")
  [[ -n \$drawn ]]
  echo "minimal-drawn \$((drawn - start))" >>"$work/times"
  peak=\$(sed -n 's/resident at that frame: peak \\([0-9]*\\) kB.*/\\1/p' "$work/minimal-\$i.log")
  [[ -n \$peak ]]
  echo "minimal-peak \$peak" >>"$work/times"
done
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1920x1080x24" "$work/measure.sh"

# Medians of the runs (the first of each warms the file cache and is dropped).
python3 - "$work/times" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
def runs(name, column, kind):
    return [kind(row[column]) for row in rows if row[0] == name][1:]
def med(name, column, kind):
    return statistics.median(runs(name, column, kind))
drawn_app, drawn_min = med("tavelo-drawn", 1, int) / 1000, med("minimal-drawn", 1, int) / 1000
exit_app, exit_min = med("tavelo", 1, float), med("minimal", 1, float)
rss_app, rss_min = med("tavelo-peak", 1, int), med("minimal-peak", 1, int)
exit_rss_app, exit_rss_min = med("tavelo", 2, int), med("minimal", 2, int)
print(f"tavelo : start to home data drawn {drawn_app*1000:.0f} ms (to its exit {exit_app*1000:.0f} ms), "
      f"resident peak {rss_app/1024:.1f} MB (to its exit {exit_rss_app/1024:.1f} MB)")
print(f"minimal: start to first frame     {drawn_min*1000:.0f} ms (to its exit {exit_min*1000:.0f} ms), "
      f"resident peak {rss_min/1024:.1f} MB (to its exit {exit_rss_min/1024:.1f} MB)")
print(f"to the exit: tavelo/minimal {exit_app/exit_min:.2f} rss/minimal {exit_rss_app/exit_rss_min:.2f}")
print(f"startup: tavelo/minimal {drawn_app/drawn_min:.2f} rss/minimal {rss_app/rss_min:.2f}")
PY
