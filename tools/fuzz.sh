#!/usr/bin/env bash
# The fuzz targets' corpora and runs (build/fuzz holds the binaries):
#   tools/fuzz.sh seeds           seed corpora from the real files and a headless run's saves
#   tools/fuzz.sh smoke [SECONDS] replays each target's inputs in fuzz/regressions/TARGET, then fuzzes each briefly
#   tools/fuzz.sh long RUNS [LOG] runs each target for RUNS executions, in parallel, one line per target to LOG
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/fuzz/fuzz
corpus=build/fuzz/corpus
targets=(save skeleton particles tutorial words meanings wordbook daily config script runlog)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The save reader syncs every write; on a memory file system that costs nothing.
[ -w /dev/shm ] && export TMPDIR=${FUZZ_TMPDIR:-/dev/shm}

seed() {  # seed TARGET FILE...
  mkdir -p "$corpus/$1"
  local t=$1
  shift
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$corpus/$t/$(echo "$f" | tr '/' '_')"; done
  return 0
}

seeds() {
  rm -rf "$corpus"
  local game=build/release/vorrik saves=build/fuzz/saves
  rm -rf "$saves"
  # Real saves: a first start, a battle in progress, and one left mid-battle later on.
  "$game" --headless --frames 120 --save-dir "$saves/fresh" > /dev/null
  "$game" --headless --level 3 --frames 400 --seed 5 --save-dir "$saves/battle" > /dev/null
  printf 'wait 200\ntype zzz\nkey Enter\nwait 400\n' > "$saves/play.txt"
  "$game" --headless --level 12 --seed 9 --script "$saves/play.txt" --save-dir "$saves/late" > /dev/null
  seed save "$saves"/*/settings.json
  seed skeleton $(grep -l '"bones"' build/release/assets/*.json) tests/data/fighters*/*.json \
    $(find tests/data/skeletons -name '*.json')
  seed particles data/particles/*.json $(find build/release/assets -path '*particles*' -name '*.json')
  seed tutorial data/tutorial.json tests/data/tutorial/tutorial.json
  # The word list is too big to mutate whole: its first words, and the blocked list.
  mkdir -p "$corpus/words" "$corpus/meanings"
  head -c 4000 data/words_orig.txt | sed 's/,"[a-z]*$/]/' > "$corpus/words/words_head.json"
  seed words data/offensive_words.txt
  # The meanings, likewise: the words and senses of one corner of the built file.
  local m=build/release/assets/meanings.txt
  if [ -f "$m" ]; then
    awk 'NR == 2 { split($0, c, " "); n = c[2] }
      NR > 2 && /^aba/ { if (NR <= n + 2) w[++nw] = $0; else s[++ns] = $0 }
      END { print "vorrik-meanings 1"; print "words " nw " senses " ns
            for (i = 1; i <= nw; i++) print w[i]; for (i = 1; i <= ns; i++) print s[i] }' "$m" > "$corpus/meanings/aba.txt"
  fi
  seed meanings fuzz/seeds/meanings/*
  "$game" --headless --bot --seed 3 --save-dir "$saves/bot" > /dev/null
  seed wordbook "$saves/bot/wordbook.json"
  seed config fuzz/seeds/config/*
  seed script fuzz/seeds/script/*
  seed runlog fuzz/seeds/runlog/* tests/data/daily/*.json
  seed daily fuzz/seeds/daily/*
  for t in "${targets[@]}"; do echo "seeds: $t $(ls "$corpus/$t" | wc -l)"; done
}

# Runs one target with libFuzzer's flags after it; its log goes to build/fuzz/logs.
run() {
  local t=$1
  shift
  mkdir -p "build/fuzz/work/$t" build/fuzz/crashes build/fuzz/logs
  "$bin/fuzz_$t" "build/fuzz/work/$t" "$corpus/$t" -dict=fuzz/dicts/$t.dict -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="build/fuzz/crashes/$t-" "$@" > "build/fuzz/logs/$t.log" 2>&1
}

# Every input kept in fuzz/regressions/TARGET/ runs once; the folder's dot
# files (.gitkeep) are not inputs.
regressions() {
  for t in "${targets[@]}"; do
    local inputs=() f
    for f in fuzz/regressions/$t/*; do [ -f "$f" ] && inputs+=("$f"); done
    if [ ${#inputs[@]} -eq 0 ]; then
      echo "fuzz: $t has no regression inputs"
      continue
    fi
    "$bin/fuzz_$t" "${inputs[@]}" > "build/fuzz/logs/$t-regressions.log" 2>&1 ||
      { cat "build/fuzz/logs/$t-regressions.log"; echo "fuzz: $t fails a regression input"; return 1; }
    echo "fuzz: $t replays ${#inputs[@]} regression inputs"
  done
}

smoke() {
  local seconds=${1:-20} failed=0
  mkdir -p build/fuzz/logs
  regressions
  local pids=()
  for t in "${targets[@]}"; do
    run "$t" -max_total_time="$seconds" &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    local t=${targets[$i]}
    if wait "${pids[$i]}"; then
      echo "fuzz: $t $(grep -o 'Done [0-9]* runs' "build/fuzz/logs/$t.log" | tail -1)"
    else
      tail -40 "build/fuzz/logs/$t.log"
      echo "fuzz: $t FAILED (see build/fuzz/logs/$t.log)"
      failed=1
    fi
  done
  return $failed
}

long() {
  local runs=$1 out=${2:-build/fuzz/long.txt} pids=()
  mkdir -p "$(dirname "$out")"
  echo "fuzz runs of $runs executions each, started $(date -u +%FT%TZ) on $(nproc) cores" >> "$out"
  for t in "${targets[@]}"; do
    (
      start=$(date +%s)
      if run "$t" -runs="$runs" -print_final_stats=1; then status=ok; else status=FAILED; fi
      execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$t.log" | grep -o '[0-9]*$' || true)
      echo "$t: $status, ${execs:-?} executions in $(( $(date +%s) - start )) s" >> "$out"
    ) &
    pids+=($!)
  done
  wait "${pids[@]}"
}

case ${1:-} in
  seeds) seeds ;;
  smoke) smoke "${2:-20}" ;;
  long) long "$2" "${3:-}" ;;
  *) echo "usage: $0 seeds | smoke [SECONDS] | long RUNS [LOG]" >&2; exit 2 ;;
esac
