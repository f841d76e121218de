#!/bin/sh
# --bot-runs played in worker processes prints what one run after another
# prints: the same lines in the same order (wall times aside), summary too.
set -e
vorrik="$1"
dir="$2/bot-runs-$$"
rm -rf "$dir"
mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
"$vorrik" --headless --bot-runs 3 --seed 11 --bot-jobs 1 --save-dir "$dir/one" > "$dir/one.jsonl" 2>/dev/null
"$vorrik" --headless --bot-runs 3 --seed 11 --bot-jobs 2 --save-dir "$dir/two" > "$dir/two.jsonl" 2>/dev/null
python3 - "$dir/one.jsonl" "$dir/two.jsonl" <<'PY'
import json, sys
def rows(path):
    out = []
    for line in open(path).read().splitlines():
        row = json.loads(line)
        row.pop("wallS", None)
        row.pop("meanWallS", None)
        out.append(row)
    return out
one, two = rows(sys.argv[1]), rows(sys.argv[2])
assert len(one) == 4, "three runs and the summary, got %d lines" % len(one)
assert [r.get("seed") for r in one[:3]] == [11, 12, 13], one
assert one == two, "\n%s\n%s" % (one, two)
PY
