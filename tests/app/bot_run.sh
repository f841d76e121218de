#!/bin/sh
# The bot's headless run from a fresh save folder ends by itself and prints
# one JSON line of its figures.
set -e
vorrik="$1"
dir="$2/bot-run-$$"
rm -rf "$dir"
line=$("$vorrik" --headless --bot --seed 1 --save-dir "$dir" 2>/dev/null)
rm -rf "$dir"
echo "$line"
echo "$line" | python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
assert len(lines) == 1, "one line, got %d" % len(lines)
run = json.loads(lines[0])
for k in ("levelsCleared", "encounters", "words", "meanScore", "coinsEarned", "coinsSpent", "defeats", "revives", "virtualS", "wallS", "end"):
    assert k in run, k
assert run["levelsCleared"] >= 1 and run["words"] > 0, run
assert not run["end"].startswith("stuck"), run["end"]
'
