#!/usr/bin/env bash
# Seeded long runs, each printed as "NAME SHA256" of its save and last frame:
# run it before and after a change that must not change behaviour and diff
# the two outputs. tools/same_run.sh VORRIK [OUT_DIR]
set -euo pipefail
vorrik=$(realpath "${1:?path to vorrik}")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
run() {  # name, flags...
  local name=$1
  shift
  [ -n "${keep:-}" ] || rm -rf "${out:?}/$name"
  mkdir -p "$out/$name"
  "$vorrik" --headless --save-dir "$out/$name/save" --screenshot "$out/$name/last.png" "$@" > "$out/$name/stdout" 2>&1 || true
}
# A typed battle: words, misses and Backspace, across banners and enemy turns.
typed_script() {
  local words=(tea hat rat eat ten net ant tan oat ate sat set sit tin nit)
  for round in $(seq 1 40); do
    echo "type ${words[$((round % ${#words[@]}))]}"
    echo "key Enter"
    echo "wait $((300 + (round * 137) % 900))"
    [ $((round % 7)) = 0 ] && echo "type zq" && echo "key Backspace" && echo "key Backspace"
    echo "wait 400"
  done
  echo "state"
}
typed_script > "$out/typed.txt"
run bot1 --bot --seed 1 &
run bot3 --bot --seed 3 &
run bot7 --bot --seed 7 &
run monkey5 --monkey 300 --seed 5 &
run monkey6 --monkey 300 --seed 6 &
# The typed battles start from a save with every lesson seen.
for d in typed2 typed9; do
  rm -rf "${out:?}/$d"
  mkdir -p "$out/$d/save"
  echo '{"inTutorial":[true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true]}' > "$out/$d/save/settings.json"
done
keep=1
run typed2 --seed 2 --level 2 --script "$out/typed.txt" &
run typed9 --seed 9 --level 9 --script "$out/typed.txt" &
wait
for d in bot1 bot3 bot7 monkey5 monkey6 typed2 typed9; do
  for f in save/settings.json last.png; do
    if [ -f "$out/$d/$f" ]; then
      echo "$d/$f $(sha256sum < "$out/$d/$f" | cut -c1-16)"
    else
      echo "$d/$f missing"
    fi
  done
done
