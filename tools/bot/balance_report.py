#!/usr/bin/env python3
"""The balance report of bot runs: reads the JSON lines of
`vorrik --headless --bot-runs N` (a file or standard input) and prints, per
level, how many runs fought it and won it, where the runs ended, the coin
balance as each level was won, and the runs' totals.

  balance_report.py RUNS.jsonl
"""
import json
import statistics
import sys


def main():
    src = open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin
    runs = [json.loads(line) for line in src if line.strip()]
    runs = [r for r in runs if not r.get("summary")]
    if not runs:
        print("no runs")
        return 1
    n = len(runs)
    print(f"runs: {n}, finished: {sum(r['finished'] for r in runs)}")
    print("level  fought  won  win%  mean coins when won")
    for level in range(1, 21):
        fought = [r for r in runs if r["levelsCleared"] >= level - 1 and (r["levelsCleared"] >= level or r["endLevel"] == level)]
        won = [r for r in runs if r["levelsCleared"] >= level]
        coins = [r["coinsAtClear"][level - 1] for r in won if len(r.get("coinsAtClear", [])) >= level]
        rate = 100.0 * len(won) / len(fought) if fought else 0
        mean = f"{statistics.mean(coins):.0f}" if coins else "-"
        print(f"{level:5}  {len(fought):6}  {len(won):3}  {rate:4.0f}  {mean:>8}")
    ends = {}
    for r in runs:
        key = "finished" if r["finished"] else r["end"].split(" (")[0]
        ends[key] = ends.get(key, 0) + 1
    print("where runs ended:")
    for k, v in sorted(ends.items(), key=lambda kv: -kv[1]):
        print(f"  {v:4}  {k}")
    def mean(k):
        return statistics.mean(r[k] for r in runs)
    print(f"per run: words {mean('words'):.0f} (mean score {mean('meanScore'):.1f}), misses {mean('misses'):.1f}, "
          f"swaps {mean('swaps'):.1f}, drop tiles {mean('dropTiles'):.1f}, power-ups {mean('powerUps'):.1f}")
    print(f"coins per run: earned {mean('coinsEarned'):.0f}, spent {mean('coinsSpent'):.0f}; "
          f"defeats {mean('defeats'):.2f}, revives {mean('revives'):.2f}")
    print(f"time per run: virtual {mean('virtualS'):.0f} s, wall {mean('wallS'):.2f} s "
          f"(max {max(r['wallS'] for r in runs):.2f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
