#!/usr/bin/env bash
# Takes docs/screenshot-window.png: the qwnote window on a virtual X display
# (Xvfb) with Japanese text, marks, the ruler and line numbers.
# Usage: docs/screenshot-window.sh [BUILD_DIR]   (from anywhere; needs xvfb,
# x11-utils, xdotool and imagemagick, which scripts/setup.sh installs)
set -euo pipefail
cd "$(dirname "$0")/.."
qwnote=${1:-build}/apps/qwnote
out=docs/screenshot-window.png
run=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT

# Xvfb picks a free display and prints its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
pids+=($!)
for _ in $(seq 250); do [[ -s $run/display ]] && break; sleep 0.02; done
export DISPLAY=:$(cat "$run/display")
for _ in $(seq 250); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.02; done

mkdir -p "$run/home" "$run/run" && chmod 700 "$run/run"
HOME=$run/home XDG_CONFIG_HOME=$run/home/.config XDG_RUNTIME_DIR=$run/run LANG=C.UTF-8 QT_SCALE_FACTOR=1 \
  "$qwnote" --size 600x330 --set ShowRuler=true --set ShowLineNumber=true --set ShowSglSpace=true \
  --set ShowTAB=true --set Column=36 docs/samples/yukimichi.txt >"$run/qwnote.log" 2>&1 &
pids+=($!)
win=""
for _ in $(seq 500); do
  win=$(xdotool search --onlyvisible --name 'yukimichi.txt' 2>/dev/null | head -1) && [[ -n $win ]] && break
  sleep 0.02
done
[[ -n $win ]] || { echo "no qwnote window: $(cat "$run/qwnote.log")" >&2; exit 1; }
xdotool windowfocus "$win"
for _ in $(seq 250); do [[ $(xdotool getwindowfocus) == "$win" ]] && break; sleep 0.02; done
sleep 0.3  # the first frame after the focus
import -window "$win" "$out"
echo "wrote $out"
