#!/usr/bin/env bash
# Start-up of qwnote's window with a large UTF-8 file against the headless
# load of the same file. A realistic block is repeated to QW_STARTUP_MB MB in a
# temporary folder; each run is a fresh process. The window runs on its
# own Xvfb display and is timed from the start of the process to the
# loaded text's title on its visible window (polled every 10 ms); the
# headless run (`qwnote --headless FILE`: load and exit) is timed by
# /usr/bin/time. The two alternate, so both see the same machine load;
# the medians and their ratio close the output.
#
# Usage: bench/qt/startup_bench.sh [BUILD_DIR]
#   QW_STARTUP_MB     size in MB (default 100)
#   QW_STARTUP_RUNS   runs of each (default 3)
#   QW_STARTUP_BASELINE  another qwnote binary (an older build) whose window
#                     is timed in the same runs, for before/after figures
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
mb=${QW_STARTUP_MB:-100}
runs=${QW_STARTUP_RUNS:-3}
qwnote="$(pwd)/$build/apps/qwnote"
baseline=${QW_STARTUP_BASELINE:-}
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done
tmp=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# The file: about one MB of realistic Japanese text (bench/corpus/make_block.py)
# in UTF-8, repeated (the data is not kept).
python3 bench/corpus/make_block.py "$tmp/block" utf-8 long
for _ in $(seq "$mb"); do cat "$tmp/block"; done >"$tmp/big.txt"
echo "file: $(stat -c %s "$tmp/big.txt") bytes of UTF-8, $(wc -l <"$tmp/big.txt") lines"

# A display of our own: the first free number from 90 on.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.02; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }
# A throw-away home: recent files and settings stay out of the user's.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/run" LANG=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One window start of the qwnote binary $1: milliseconds to the loaded
# file's title.
window_run() {
  local start end
  start=$(now_ms)
  "$1" "$tmp/big.txt" >/dev/null 2>&1 &
  app_pid=$!
  until xdotool search --onlyvisible --name '^big\.txt - qwnote$' >/dev/null 2>&1; do
    kill -0 "$app_pid" 2>/dev/null || { echo "qwnote ended before its window showed" >&2; exit 1; }
    sleep 0.01
  done
  end=$(now_ms)
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  echo $((end - start))
}

# One headless load: milliseconds of the whole process.
headless_run() {
  /usr/bin/time -o "$tmp/time" -f "%e" "$qwnote" --headless "$tmp/big.txt" >/dev/null
  awk '{printf "%d\n", $1 * 1000}' "$tmp/time"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >"$tmp/window"
: >"$tmp/headless"
: >"$tmp/baseline"
for run in $(seq "$runs"); do
  h=$(headless_run)
  w=$(window_run "$qwnote")
  echo "$h" >>"$tmp/headless"
  echo "$w" >>"$tmp/window"
  line="run $run: headless ${h} ms, window ${w} ms"
  if [ -n "$baseline" ]; then
    b=$(window_run "$baseline")
    echo "$b" >>"$tmp/baseline"
    line="$line, baseline window ${b} ms"
  fi
  echo "$line"
done
hm=$(median <"$tmp/headless")
wm=$(median <"$tmp/window")
awk -v h="$hm" -v w="$wm" 'BEGIN {printf "median: headless %d ms, window %d ms, %.2fx\n", h, w, w / h}'
if [ -n "$baseline" ]; then
  bm=$(median <"$tmp/baseline")
  awk -v h="$hm" -v b="$bm" 'BEGIN {printf "median: baseline window %d ms, %.2fx\n", b, b / h}'
fi
