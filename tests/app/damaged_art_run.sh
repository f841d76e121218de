#!/bin/sh
# The bot plays a whole run on a copy of the art whose hero export is cut
# short: the battles go on by time, levels are won, and the broken export is
# reported once per battle, not once per frame.
set -e
vorrik="$1"
assets="$2"
dir="$3/damaged-art-$$"
rm -rf "$dir"
mkdir -p "$dir"
cp -r "$assets" "$dir/data"
truncate -s 2000 "$dir/data/Hero.json"
line=$("$vorrik" --headless --bot --seed 1 --data-dir "$dir/data" --save-dir "$dir/save" 2>"$dir/stderr")
warnings=$(grep -c "WARNING" "$dir/stderr" || true)
hero=$(grep -c 'skeleton "Hero.json"' "$dir/stderr" || true)
rm -rf "$dir"
echo "$line"
echo "warnings: $warnings, about Hero.json: $hero"
echo "$line" | WARNINGS="$warnings" HERO="$hero" python3 -c '
import json, os, sys
run = json.loads(sys.stdin.read().splitlines()[0])
assert run["levelsCleared"] >= 1, run
assert not run["end"].startswith("stuck"), run["end"]
battles = run["levelsCleared"] + run["defeats"] + 1
hero, warnings = int(os.environ["HERO"]), int(os.environ["WARNINGS"])
assert 1 <= hero <= battles, "Hero.json warned %d times in %d battles" % (hero, battles)
assert warnings <= 2 * battles, "%d warnings in %d battles" % (warnings, battles)
'
