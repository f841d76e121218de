#!/usr/bin/env bash
# The windowed game under a virtual display: --frames N ends after N game
# steps at real speed, so its last frame is the picture a headless run of N
# frames draws (the software renderer draws the same pixels in both).
# tests/app/windowed_run.sh VORRIK TMP_DIR
set -euo pipefail
game=$1
tmp=$2/windowed-$$
rm -rf "$tmp"
mkdir -p "$tmp"
trap 'rm -rf "$tmp"' EXIT
"$game" --headless --seed 5 --frames 120 --save-dir "$tmp/h" --screenshot "$tmp/headless.png"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy xvfb-run -a \
  "$game" --seed 5 --frames 120 --mute --save-dir "$tmp/w" --screenshot "$tmp/windowed.png"
cmp "$tmp/headless.png" "$tmp/windowed.png"
