#!/usr/bin/env bash
# Whole-process timings with hyperfine: what a player's start costs (exec,
# linking, loading, the first frame), beside the in-process figures of
# `make bench`. Each case starts from an empty save folder.
# Usage: tools/bench_process.sh BUILD_DIR [RUNS] (RUNS for the quick cases; default 30)
set -euo pipefail
build=${1:?build dir}
runs=${2:-30}
game="$(cd "$build" && pwd)/vorrik"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save="$work/save"
echo "nproc $(nproc), load average $(cut -d' ' -f1-3 /proc/loadavg)"
one() {  # name runs command
  local name=$1 n=$2
  shift 2
  hyperfine --style basic --warmup 1 --runs "$n" --prepare "rm -rf '$save'" --export-json "$work/$name.json" \
    --command-name "$name" "$*" >/dev/null 2>&1
  python3 - "$work/$name.json" "$name" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
ms = lambda s: f"{1000 * s:.1f} ms" if s < 10 else f"{s:.2f} s"
t = sorted(r["times"])
print(f"{sys.argv[2]}: mean {ms(r['mean'])} ± {ms(r['stddev'])}, median {ms(r['median'])}, "
      f"min {ms(t[0])}, max {ms(t[-1])} ({len(t)} runs; user {ms(r['user'])}, system {ms(r['system'])})")
PY
}
one "start-up to the title" "$runs" "$game" --headless --frames 1 --save-dir "$save"
one "start-up to a level-5 battle" "$runs" "$game" --headless --level 5 --frames 1 --save-dir "$save"
one "a full bot run, seed 1" 5 "$game" --headless --bot --seed 1 --save-dir "$save"
one "bot-runs 20, one per core" 3 "$game" --headless --bot-runs 20 --seed 1 --save-dir "$save"
one "bot-runs 20, one after another" 2 "$game" --headless --bot-runs 20 --seed 1 --bot-jobs 1 --save-dir "$save"
