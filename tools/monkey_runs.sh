#!/usr/bin/env bash
# Many monkey runs in parallel, each from a fresh save folder, one JSON line
# per run and a summary at the end. Runs cycle through starting points (the
# title menu, battles of every level, the overlays) so every screen gets play.
# Usage: tools/monkey_runs.sh VORRIK RUNS SECONDS [JOBS] [FIRST_SEED]
set -uo pipefail
vorrik=$1 runs=$2 seconds=$3 jobs=${4:-6} first=${5:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
starts=("" "" "--level 1" "--level 5" "--level 12" "--level 20" "--overlay coins" "--overlay piggy"
        "--overlay prize" "--overlay gameOver" "--sponsor-break" "--resume")
one() {
    local seed=$1 start=${starts[$(( $1 % ${#starts[@]} ))]}
    mkdir -p "$work/$seed"
    # shellcheck disable=SC2086
    line=$("$vorrik" --monkey "$seconds" --seed "$seed" --save-dir "$work/$seed/save" $start 2>"$work/$seed/err")
    rc=$?
    [ -n "$line" ] || line="{\"seed\":$seed,\"ok\":false,\"fault\":\"exit $rc: $(tail -1 "$work/$seed/err" | tr -d '"\\')\"}"
    echo "${line%\}},\"start\":\"$start\"}"
    # A failure's replay script is kept beside the output.
    [ -f "$work/$seed/monkey-$seed.script" ] && cp "$work/$seed/monkey-$seed.script" "${MONKEY_KEEP:-.}/" 2>/dev/null
    return 0
}
export -f one
export vorrik seconds work
export STARTS="${starts[*]}"
began=$(date +%s.%N)
seq "$first" $(( first + runs - 1 )) | xargs -P "$jobs" -I{} bash -c "$(declare -p starts); one {}" | tee "$work/all"
ended=$(date +%s.%N)
python3 - "$work/all" "$began" "$ended" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
wall = float(sys.argv[3]) - float(sys.argv[2])
hours = sum(r.get("virtualSeconds", 0) for r in rows) / 3600
bad = [r for r in rows if not r.get("ok")]
screens = sorted({s for r in rows for s in r.get("screens", {})})
print(json.dumps({"runs": len(rows), "virtualHours": round(hours, 2), "failures": len(bad),
                  "wallMinutes": round(wall / 60, 2),
                  "virtualHoursPerWallMinute": round(hours / (wall / 60), 1) if wall > 0 else None,
                  "screens": screens}))
sys.exit(1 if bad else 0)
PY
