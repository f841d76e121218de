#!/usr/bin/env python3
"""A long headless battle under random play, watching the game's memory.

  battle_soak.py BUILD_DIR [--minutes 10] [--levels 1,5,8,14,20] [--seed 1] [--jobs N]
                 [--limit-mb 100] [--sample-s 10] [--shot-s 60] [--sparse] [--csv FILE]
                 [--keep DIR] [--verbose]

Each level is its own run of `vorrik --headless --level N --script -` under
/usr/bin/time -v, driven line by line: valid words found in the rack with
the game's own word list, invalid ones, letters typed and taken back, taps
anywhere, message boxes answered, the title menu's Resume after the back
button, waits, and now and then a screenshot. Every frame is drawn
(--draw-every-frame), so the renderer keeps and frees its textures as in a
window. Every --sample-s seconds of game time the driver asks for `state`
and, once the line is back (the game has reached that frame), reads the
process's VmRSS from /proc.

Each save folder starts with every territory bought, as a player who got to
the level has it: the title menu offers Resume only for a battle on a bought
level, and the soak goes back in through it.

It prints the RSS curve per minute of game time and, per run, the peak
(time's "Maximum resident set size") and the growth on the plateau. The
game's memory climbs as it meets new art (a screen, a level or an enemy
first shown: level 20's visits to the level map after a defeat add 25 MB
over several minutes) and then holds; a leak keeps climbing. So memory is
judged from 30 game seconds after the last first showing (and minute 1 at
the earliest) to the end: growth is how far the highest reading of that
plateau's last quarter stands above the highest of its first half. A run with
fewer than four readings on its plateau is not judged. Exit status 1 when a
run fails, peaks over --limit-mb or grows on the plateau by more than 5 %
(and 2 MB).
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import tempfile

FPS = 60
# Game seconds after something first shows before the memory is judged.
SETTLE_S = 30
# Where the rack's and the board's parts sit, in content units (320 x 568):
# taps there and anywhere else on the screen.
SCREEN_W, SCREEN_H = 320, 568


def load_words(data_dir):
    with open(os.path.join(data_dir, "words_orig.txt"), encoding="utf-8") as f:
        # A list, not a set: the same seed plays the same words in every run.
        return sorted({w for w in json.load(f) if 2 <= len(w) <= 7})


def rack_letters(state):
    return [chr(ord("a") + c - 1) for c in state.get("rack") or [] if 1 <= c <= 26]


# The letters' points (a-z) and the input boxes' multipliers, as the board scores.
POINTS = [1, 2, 2, 1, 1, 2, 1, 2, 1, 3, 3, 1, 2, 1, 1, 2, 3, 1, 1, 1, 1, 2, 2, 3, 3, 3]
BOXES = [1, 1, 1, 2, 2, 3, 3]


def score(word):
    return sum(POINTS[ord(ch) - ord("a")] * BOXES[i] for i, ch in enumerate(word))


def find_word(words, letters, rng, best=False, below=None):
    """A word of the list made of the rack's letters (the best scoring, or
    any; scoring less than `below` if given), or None."""
    pool = {}
    for ch in letters:
        pool[ch] = pool.get(ch, 0) + 1
    fits = []
    for w in words:
        if len(w) > len(letters) or (below is not None and score(w) >= below):
            continue
        need = {}
        for ch in w:
            need[ch] = need.get(ch, 0) + 1
        if all(pool.get(ch, 0) >= n for ch, n in need.items()):
            fits.append(w)
    if not fits:
        return None
    if best:
        top = max(score(w) for w in fits)
        fits = [w for w in fits if score(w) == top]
    return rng.choice(fits)


def not_a_word(words, letters, rng):
    for _ in range(20):
        n = rng.randint(2, min(7, max(2, len(letters))))
        if len(letters) < n:
            return None
        w = "".join(rng.sample(letters, n))
        if w not in words:
            return w
    return None


class Game:
    def __init__(self, build, level, seed, save_dir, log, script_path, every_frame):
        self.frames = 0
        self.script = open(script_path, "w")
        cmd = ["/usr/bin/time", "-v", os.path.join(build, "vorrik"), "--headless", "--seed", str(seed),
               "--level", str(level), "--script", "-", "--save-dir", save_dir]
        if every_frame:
            cmd.append("--draw-every-frame")
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True,
                                     bufsize=1)
        self.pid = None

    def game_pid(self):
        # time's child: the game itself.
        if self.pid is None:
            try:
                with open(f"/proc/{self.proc.pid}/task/{self.proc.pid}/children") as f:
                    kids = f.read().split()
                self.pid = int(kids[0]) if kids else None
            except OSError:
                pass
        return self.pid

    def send(self, *lines):
        for line in lines:
            self.script.write(line + "\n")
            self.proc.stdin.write(line + "\n")
            if line.startswith("wait "):
                self.frames += int(line.split()[1])
        self.proc.stdin.flush()

    def state(self):
        self.send("state")
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the game ended early")
        return json.loads(line)

    def rss_kb(self):
        pid = self.game_pid()
        try:
            with open(f"/proc/{pid}/status") as f:
                m = re.search(r"VmRSS:\s+(\d+) kB", f.read())
            return int(m.group(1)) if m else None
        except (OSError, TypeError):
            return None

    def finish(self):
        self.script.close()
        self.proc.stdin.close()
        self.proc.stdout.read()
        return self.proc.wait()


def type_word(game, word):
    # A key taps its tile on the next frame: one letter a frame or two, so a
    # repeated letter finds its second tile.
    for ch in word:
        game.send(f"key {ch}", "wait 2")


def play_once(game, state, words, rng, counts, memo):
    if state.get("overlay") == "gameOver":
        # No battle to resume after a defeat: the run goes on in the menu.
        counts["defeats"] += 1
        memo["beaten"] = True
        game.send("wait 60", "tap gameOverBack", "wait 120")
        return
    box = state.get("msgBox")
    if box:
        buttons = box.get("buttons") or []
        order = ("yes", "okOnly", "close", "no") if rng.random() < 0.3 else ("no", "close", "okOnly", "yes")
        pick = next((b for b in order if b in buttons), None)
        game.send(f"tap {pick}" if pick else f"tap {rng.randint(0, SCREEN_W)} {rng.randint(0, SCREEN_H)}",
                  "wait 30")
        counts["boxes"] += 1
        return
    if state.get("scene") == "menu" and not memo.get("beaten") and state.get("overlay") is None \
            and memo.get("menus", 0) < 3:
        # Left by the back button: the title menu's Resume builds the battle
        # anew. Still on the menu after a few tries: Play, as a player would.
        counts["resumes"] += 1
        memo["menus"] = memo.get("menus", 0) + 1
        game.send("wait 60", "tap resume", "wait 120")
        return
    if state.get("scene") == "menu" and state.get("overlay") is None:
        memo["menus"] = 0
        counts["elsewhere"] += 1
        game.send("wait 30", "tap play", "wait 120")
        return
    memo["menus"] = 0
    if state.get("scene") != "game":
        counts["elsewhere"] += 1
        game.send(f"tap {rng.randint(20, SCREEN_W - 20)} {rng.randint(100, SCREEN_H - 40)}", "wait 60")
        return
    letters = rack_letters(state)
    enemy = state.get("enemy") or {}
    hero = state.get("player") or {}
    # Past a guardian the game waits for the prize screen, which does not
    # exist yet: the level's guardian is worn down but never beaten, so the
    # fight goes on for the whole run.
    guardian = enemy.get("tag") in ("miniBoss", "boss")
    below = None
    if guardian:
        below = (enemy.get("health") or 0) - max(1.0, 0.02 * (enemy.get("full") or 0)) - 0.5
    roll = rng.random()
    if state.get("num"):
        game.send("key Escape", "wait 10")
    # The enemy's turn is met with the best defence: a beaten hero would end
    # the battle.
    if state.get("mode") == "enemyTurn":
        word = find_word(words, letters, rng, best=True)
        if word:
            type_word(game, word)
            game.send("wait 6", "key Enter", f"wait {rng.randint(120, 300)}")
            counts["defences"] += 1
            return
    if roll < 0.02 and not guardian:
        # Out to the title menu and back in: the battle screen built anew.
        game.send("tap backButton", "wait 90")
        return
    if roll < 0.6 and (below is None or below > 1):
        word = find_word(words, letters, rng, best=rng.random() < 0.5 and not guardian, below=below)
        if word:
            type_word(game, word)
            game.send("wait 6", "key Enter", f"wait {rng.randint(90, 300)}")
            counts["words"] += 1
            return
    if roll < 0.64 and (hero.get("health") or 0) > 8:
        word = not_a_word(words, letters, rng)
        if word:
            type_word(game, word)
            game.send("wait 6", "key Enter", f"wait {rng.randint(30, 120)}")
            counts["misses"] += 1
            return
    if roll < 0.74 and letters:
        type_word(game, "".join(rng.sample(letters, min(len(letters), rng.randint(1, 5)))))
        game.send("key Backspace", "wait 5", rng.choice(["key Escape", "key Backspace"]), "wait 20")
        counts["takeBacks"] += 1
        return
    if roll < 0.86:
        game.send(f"tap {rng.randint(0, SCREEN_W)} {rng.randint(0, SCREEN_H)}", f"wait {rng.randint(5, 60)}")
        counts["taps"] += 1
        return
    game.send(f"wait {rng.randint(30, 600)}")
    counts["waits"] += 1


def peak_kb(log_text):
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", log_text)
    return int(m.group(1)) if m else None


def plateau_growth(samples, firsts):
    """(MB the plateau's last quarter stands above its first half, (plateau
    start in seconds, the first half's highest reading in kB)), or (0, None)
    when the run has too little plateau to judge."""
    # New screens, levels and enemies bring their art: memory settles a
    # while after the last of them first showed.
    start = max([60.0] + [when + SETTLE_S for when in firsts.values()])
    plateau = [kb for t, kb in samples if kb is not None and t >= start]
    if len(plateau) < 4:
        return 0.0, None
    q, half = max(1, len(plateau) // 4), max(1, len(plateau) // 2)
    return (max(plateau[-q:]) - max(plateau[:half])) / 1024, (start, max(plateau[:half]))


def run_level(args, words, level, tmp):
    rng = random.Random(args.seed * 1000 + level)
    save = os.path.join(tmp, f"save-{level}")
    os.makedirs(save, exist_ok=True)
    # The tutorial's pages would take the first taps; the soak is about the
    # fight. Every territory bought, so the menu offers Resume on any level.
    with open(os.path.join(save, "settings.json"), "w") as f:
        json.dump({"inTutorial": [True] * 16,
                   "levelsUnlocked": [{"active": True, "price": 0, "name": ""} for _ in range(20)]}, f)
    log_path = os.path.join(tmp, f"stderr-{level}.txt")
    shot_file = os.path.join(tmp, f"shot-{level}.png")
    counts = dict.fromkeys(
        ["words", "defences", "misses", "takeBacks", "taps", "waits", "boxes", "shots", "defeats", "resumes",
         "elsewhere"], 0)
    memo = {}
    samples = []  # (game seconds, RSS kB)
    modes = set()
    levels = set()
    firsts = {}  # what the screen showed, and when it first did
    end = args.minutes * 60 * FPS
    step = args.sample_s * FPS
    with open(log_path, "w") as log:
        script = os.path.join(args.keep or tmp, f"script-{level}.txt")
        game = Game(args.build, level, args.seed, save, log, script, not args.sparse)
        next_sample = next_shot = 0
        early = None
        try:
            game.send("wait 60")
            while game.frames < end:
                if game.frames >= next_shot:
                    game.send(f"shot {shot_file}")
                    counts["shots"] += 1
                    next_shot += args.shot_s * FPS
                state = game.state()
                modes.add((state.get("scene"), state.get("mode"), (state.get("enemy") or {}).get("tag")))
                levels.add(state.get("level"))
                if game.frames >= next_sample:
                    samples.append((game.frames / FPS, game.rss_kb()))
                    next_sample += step
                seen = (state.get("scene"), state.get("overlay"), state.get("level"), (state.get("enemy") or {}).get("kind"))
                if seen not in firsts:
                    firsts[seen] = game.frames / FPS
                play_once(game, state, words, rng, counts, memo)
            game.state()
            samples.append((game.frames / FPS, game.rss_kb()))
        except (RuntimeError, BrokenPipeError) as e:
            early = f"{e} near game second {game.frames / FPS:.0f}"
        finally:
            try:
                status = game.finish()
            except BrokenPipeError:
                status = game.proc.wait()
    with open(log_path) as f:
        text = f.read()
    return {"level": level, "status": status, "early": early, "peak": peak_kb(text), "samples": samples, "counts": counts,
            "modes": sorted(str(m) for m in modes), "levels": sorted(l for l in levels if l), "firsts": firsts, "stderr": text}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("build")
    p.add_argument("--minutes", type=float, default=10)
    p.add_argument("--levels", default="1,5,8,14,20")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--limit-mb", type=float, default=100)
    p.add_argument("--sample-s", type=float, default=10)
    p.add_argument("--shot-s", type=float, default=60, help="game seconds between screenshots")
    p.add_argument("--sparse", action="store_true",
                   help="draw only for the screenshots, not every frame: many times faster, but the renderer "
                        "then keeps what it drew for minutes of game time, not seconds")
    p.add_argument("--jobs", type=int, default=1, help="levels played side by side")
    p.add_argument("--csv", help="write every sample (level, game seconds, RSS kB) here")
    p.add_argument("--verbose", action="store_true", help="say what first appeared where the memory rose")
    p.add_argument("--keep", help="a folder for the script each run was sent (script-LEVEL.txt), to replay it")
    args = p.parse_args()
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    words = load_words(data)
    failed = False
    rows = []
    levels = [int(x) for x in args.levels.split(",")]
    with tempfile.TemporaryDirectory(prefix="vorrik-soak-") as tmp:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            results = list(pool.map(lambda n: run_level(args, words, n, tmp), levels))
        for level, r in zip(levels, results):
            rows += [(level, t, kb) for t, kb in r["samples"]]
            per_minute = {}
            for t, kb in r["samples"]:
                if kb is not None:
                    per_minute[int(t // 60)] = kb
            curve = " ".join(f"{m}:{kb / 1024:.1f}" for m, kb in sorted(per_minute.items()))
            growth, plateau = plateau_growth(r["samples"], r["firsts"])
            peak = (r["peak"] or 0) / 1024
            print(f"level {level}: exit {r['status']}, peak {peak:.1f} MB, "
                  + (f"plateau from minute {plateau[0] / 60:.1f}, its last quarter {growth:+.1f} MB"
                     if plateau else "too little plateau to judge growth (all new until near the end)")
                  + (f", ENDED EARLY ({r['early']})" if r["early"] else ""))
            print(f"  RSS MB by minute {curve}")
            print(f"  played {r['counts']}")
            print(f"  levels {r['levels']}; seen {', '.join(r['modes'])}")
            if args.verbose:
                # Each rise of 0.5 MB or more after the first minute, beside what first appeared since the last sample.
                prev = None
                for t, kb in r["samples"]:
                    if prev and kb and prev[1] and kb - prev[1] >= 512 and t > 60:
                        new = [f"{k[0]}/{k[1]}/L{k[2]}/{k[3]}" for k, when in r["firsts"].items() if prev[0] < when <= t]
                        print(f"    +{(kb - prev[1]) / 1024:.1f} MB at {t:.0f} s; new since {prev[0]:.0f} s: {new}")
                    prev = (t, kb)
            grows = plateau is not None and growth > max(2.0, 0.05 * plateau[1] / 1024)
            if r["status"] != 0 or r["early"] or peak > args.limit_mb or grows:
                failed = True
                said = [l for l in r["stderr"].splitlines()
                        if not l.startswith("\t") and not l.startswith("WARNING: settings.json")]
                tail = "\n    ".join(said[-8:])
                print(f"  FAILED; the game's last words:\n    {tail}")
    if args.csv:
        with open(args.csv, "w") as f:
            f.write("level,seconds,rss_kb\n")
            for level, t, kb in rows:
                f.write(f"{level},{t:.0f},{kb if kb is not None else ''}\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
