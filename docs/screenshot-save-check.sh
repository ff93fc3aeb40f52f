#!/usr/bin/env bash
# Takes two screenshots of the qwnote window on a virtual X display (Xvfb):
#   docs/screenshot-save-check.png  the question before saving 𠮷 into Shift_JIS
#   docs/screenshot-bars.png        a long text unwrapped, with both scroll
#                                   bars whole above the status bar and
#                                   line numbers
# Usage: docs/screenshot-save-check.sh [BUILD_DIR]   (from anywhere; needs
# xvfb, x11-utils, xdotool, xclip and imagemagick, which scripts/setup.sh installs)
set -euo pipefail
cd "$(dirname "$0")/.."
qwnote=${1:-build}/apps/qwnote
run=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
pids+=($!)
for _ in $(seq 250); do [[ -s $run/display ]] && break; sleep 0.02; done
export DISPLAY=:$(cat "$run/display")
for _ in $(seq 250); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.02; done
mkdir -p "$run/home" "$run/run" && chmod 700 "$run/run"
export HOME=$run/home XDG_CONFIG_HOME=$run/home/.config XDG_RUNTIME_DIR=$run/run LANG=C.UTF-8 QT_SCALE_FACTOR=1

# Waits for a visible window named as $1 matches and gives it the focus.
focus() {
  local w=""
  for _ in $(seq 500); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [[ -n $w ]] && break
    sleep 0.02
  done
  [[ -n $w ]] || { echo "no window $1" >&2; exit 1; }
  for _ in $(seq 100); do
    xdotool windowfocus "$w" 2>/dev/null || true
    [[ $(xdotool getwindowfocus) == "$w" ]] && break
    sleep 0.02
  done
  echo "$w"
}

# The question: 𠮷 pasted into a Shift_JIS text, then Ctrl+S.
cp docs/samples/yukimichi-sjis.txt "$run/yukimichi-sjis.txt"
"$qwnote" --size 520x200 "$run/yukimichi-sjis.txt" >"$run/qwnote.log" 2>&1 &
pids+=($!)
win=$(focus 'yukimichi-sjis.txt')
printf '𠮷' >"$run/yoshi"
xclip -i -quiet -selection clipboard "$run/yoshi" &
pids+=($!)
sleep 0.3
xdotool key --clearmodifiers ctrl+v ctrl+s
focus "^qwnote$" >/dev/null
sleep 0.4
import -window root "$run/screen.png"
eval "$(xdotool getwindowgeometry --shell "$win")"
convert "$run/screen.png" -crop "640x300+$X+$Y" +repage docs/screenshot-save-check.png
xdotool key Escape || true
echo "wrote docs/screenshot-save-check.png"

# The bars: a long unwrapped text with line numbers.
awk 'BEGIN { for (i = 1; i <= 300; i++) printf "%d 吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所で\n", i }' \
  >"$run/long.txt"
"$qwnote" --size 520x260 --set WordWrap=false --set ShowLineNumber=true "$run/long.txt" >>"$run/qwnote.log" 2>&1 &
pids+=($!)
win=$(focus 'long.txt')
sleep 0.4
import -window "$win" docs/screenshot-bars.png
echo "wrote docs/screenshot-bars.png"
