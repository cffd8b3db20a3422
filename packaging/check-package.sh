#!/usr/bin/env bash
# Checks Tavelo's Debian package: its contents and dependencies, lintian (no
# error), the desktop entry (desktop-file-validate) and the AppStream metadata
# (appstreamcli), unpacked into a scratch root with dpkg -x. With --run it also
# starts the unpacked program from that root: --help, --version, an unusable
# argument, the unpacked sample server serving its unpacked media, and the
# program on its bundled sample catalogue up to the home screen's first drawn
# titles (this needs a display: the test runs it under tests/own_display.sh).
#
# Usage: packaging/check-package.sh --work DIR (--deb FILE | --cpack BUILD_DIR) [--run]
#   --work DIR         scratch folder (emptied first)
#   --deb FILE         the package to check
#   --cpack BUILD_DIR  make the package of that build folder with CPack first
set -euo pipefail

work="" deb="" cpack_build="" run=0
while (($#)); do
  case $1 in
    --work) work=$2; shift 2 ;;
    --deb) deb=$2; shift 2 ;;
    --cpack) cpack_build=$2; shift 2 ;;
    --run) run=1; shift ;;
    *) echo "check-package: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [[ -z $work || ( -z $deb && -z $cpack_build ) ]]; then
  sed -n '/^# Usage/,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
  exit 2
fi

failures=0
fail() { echo "check-package: FAIL: $*" >&2; failures=$((failures + 1)); }
step_start=$SECONDS
step() { echo "check-package: [$((SECONDS - step_start)) s] $*"; }

[[ $work != / && $work != "$HOME" ]] || { echo "check-package: refusing to empty $work" >&2; exit 2; }
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

for tool in dpkg-deb lintian desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null || { echo "check-package: $tool is not installed (scripts/install-deps installs it)" >&2; exit 1; }
done

if [[ -n $cpack_build ]]; then
  step "making the package with CPack"
  "${CPACK:-cpack}" --config "$cpack_build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; exit 1; }
  deb=$(ls "$work"/out/tavelo_*.deb)
fi
[[ -f $deb ]] || { echo "check-package: no package at $deb" >&2; exit 1; }
echo "check-package: $deb ($(du -h "$deb" | cut -f1))"

# --- Control fields -----------------------------------------------------------
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "check-package: Version: $version"
echo "check-package: Depends: $depends"
# Named by hand (opened at run time) and found by dpkg-shlibdeps (linked).
for dep in libmpv2 libcurl4 qt6-qpa-plugins qml6-module-qtquick-controls libqt6quick6 libqt6gui6 libc6 libstdc++6; do
  [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]] || fail "Depends lacks $dep"
done
# Every dependency names a package that this machine, which runs Tavelo, has installed.
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
  satisfied=0
  IFS='|' read -ra alternatives <<<"$group"
  for alternative in "${alternatives[@]}"; do
    name=$(sed -E 's/\(.*\)//; s/[[:space:]]//g' <<<"$alternative")
    if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
      satisfied=1
    fi
  done
  ((satisfied)) || fail "dependency not installed here:$group"
done

# --- Contents -----------------------------------------------------------------
step "unpacking into $work/root"
dpkg-deb -x "$deb" "$work/root"
root=$work/root
expected=(
  usr/bin/tavelo
  usr/lib/tavelo/tavelo-sample-server
  usr/share/applications/tavelo.desktop
  usr/share/metainfo/example.tavelo.Tavelo.metainfo.xml
  usr/share/man/man1/tavelo.1.gz
  usr/share/doc/tavelo/copyright
  usr/share/doc/tavelo/changelog.gz
  usr/share/tavelo/sample-catalogue/media/hls/ts/index.m3u8
  usr/share/tavelo/sample-catalogue/images/logo.jpg
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/tavelo.png")
done
for path in "${expected[@]}"; do
  [[ -f $root/$path ]] || fail "the package has no /$path"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/tavelo.png
  [[ -f $icon ]] && [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "icon ${size}x${size} has the wrong size"
done
echo "check-package: $(find "$root/usr/share/tavelo/sample-catalogue" -type f | wc -l) sample catalogue files"

# --- Checkers -----------------------------------------------------------------
step "desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/tavelo.desktop" || fail "desktop-file-validate"
step "appstreamcli validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.tavelo.Tavelo.metainfo.xml" || fail "appstreamcli validate"
step "lintian"
# Warnings and notes are printed for the record; an error fails the check.
lintian_args=(--fail-on error --display-info)
if ! lintian "${lintian_args[@]}" "$deb" >"$work/lintian.log" 2>&1; then
  fail "lintian reports errors"
fi
cat "$work/lintian.log"
grep -q '^E: ' "$work/lintian.log" && fail "lintian: $(grep -c '^E: ' "$work/lintian.log") error(s)"

# --- The unpacked program -------------------------------------------------------
if ((run)); then
  tavelo=$root/usr/bin/tavelo
  export XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache XDG_CONFIG_HOME=$work/home/config
  step "tavelo --help / --version / a wrong argument"
  out=$("$tavelo" --help) || fail "--help exited with $?"
  for argument in --origin --profile --route; do
    [[ $(grep -c -- "^  $argument " <<<"$out") -eq 1 ]] || fail "--help has no line for $argument: $out"
  done
  out=$("$tavelo" --version) || fail "--version exited with $?"
  [[ $out == "Tavelo $version" ]] || fail "--version printed \"$out\", not \"Tavelo $version\""
  status=0
  err=$("$tavelo" --no-such-argument 2>&1 >/dev/null) || status=$?
  [[ $status -eq 2 ]] || fail "an unknown argument exited with $status, not 2"
  grep -q 'unknown argument "--no-such-argument"' <<<"$err" && grep -q '^Usage: tavelo' <<<"$err" \
    || fail "an unknown argument did not print the error and the usage: $err"

  step "the unpacked sample server serves the unpacked media"
  server_out=$work/server.out
  "$root/usr/lib/tavelo/tavelo-sample-server" --port 0 >"$server_out" 2>"$work/server.err" &
  server_pid=$!
  origin=""
  for _ in $(seq 100); do
    origin=$(head -n1 "$server_out" 2>/dev/null || true)
    [[ -n $origin ]] && break
    sleep 0.1
  done
  if [[ $origin != http://127.0.0.1:* ]]; then
    fail "the sample server printed no origin: $(cat "$work/server.err")"
  else
    media=$root/usr/share/tavelo/sample-catalogue
    for path in media/hls/ts/index.m3u8 images/logo.jpg; do
      curl -fsS "$origin/$path" -o "$work/fetched" && cmp -s "$work/fetched" "$media/$path" \
        || fail "$origin/$path is not the unpacked $path"
    done
  fi
  kill "$server_pid" 2>/dev/null
  wait "$server_pid" 2>/dev/null || true

  step "tavelo from the scratch root on its bundled sample catalogue"
  status=0
  TAVELO_EXIT_AFTER_HOME_FRAME=1 timeout 120 "$tavelo" --profile "$work/profile" >"$work/tavelo.log" 2>&1 || status=$?
  if [[ $status -ne 0 ]] || ! grep -q '\[Host\] home data drawn at' "$work/tavelo.log" \
     || ! grep -q '\[Host\] sample catalogue at http://127.0.0.1:' "$work/tavelo.log"; then
    cat "$work/tavelo.log" >&2
    fail "the unpacked tavelo did not draw the home screen on its sample catalogue (exit $status)"
  fi
fi

step "done"
if ((failures)); then
  echo "check-package: $failures check(s) failed" >&2
  exit 1
fi
echo "check-package: all checks passed"
