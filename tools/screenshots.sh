#!/usr/bin/env bash
# Writes PNG screenshots of every screen and overlay that exists, headless,
# at 1x and 2x (the battle-scale sheet at 2x and 4x): tools/screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:?build dir}
out=${2:?output dir}
game="$build/vorrik"
mkdir -p "$out"
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

shot() {  # name frames [flags...]
  local name=$1 frames=$2
  shift 2
  for scale in 1 2; do
    rm -rf "$save"/*
    "$game" --headless --seed 1 --scale "$scale" --frames "$frames" --save-dir "$save" \
      --screenshot "$out/$name@${scale}x.png" "$@" 2>>"$out/warnings.log"
  done
  echo "  $out/$name@{1x,2x}.png"
}

: >"$out/warnings.log"
echo "Screenshots:"
shot menu 180
for overlay in soundFX credits gameOver; do shot "$overlay" 120 --overlay "$overlay"; done
# The gallery: twelve skeleton exports a page, every one found in the data folders.
exports=$( { grep -rl --include='*.json' '"bones"' "$build/assets" | sed "s|^$build/assets/||"
             grep -rl --include='*.json' '"bones"' data | sed 's|^data/||' || true; } 2>/dev/null | sort -u | wc -l)
pages=$(( (exports + 11) / 12 ))
for page in $(seq 1 "$pages"); do shot "gallery-$page" 150 --gallery-page "$page"; done
# The battle-scale sheet, page by page until the game says there are no more
# (status 2), at 2x and 4x: at 1x a panel's copy of the screen is too small to judge.
page=1
while :; do
  rm -rf "$save"/*
  name=$(printf 'battle-sheet-%02d' "$page")
  status=0
  "$game" --headless --seed 1 --scale 2 --frames 5 --save-dir "$save" --battle-sheet "$page" \
    --screenshot "$out/$name@2x.png" 2>"$save/stderr" || status=$?
  if [ "$status" -eq 2 ] && [ "$page" -gt 1 ]; then break; fi
  cat "$save/stderr" >>"$out/warnings.log"
  [ "$status" -eq 0 ] || { echo "battle sheet page $page failed (status $status)" >&2; exit 1; }
  "$game" --headless --seed 1 --scale 4 --frames 5 --save-dir "$save" --battle-sheet "$page" \
    --screenshot "$out/$name@4x.png" 2>>"$out/warnings.log"
  echo "  $out/$name@{2x,4x}.png"
  page=$((page + 1))
done
echo "Warnings (missing art and the like) are in $out/warnings.log"
