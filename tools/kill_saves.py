#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments and checks its save each time.

  kill_saves.py BUILD_DIR [--kills 1000] [--jobs 6] [--seed 1] [--player script|bot|monkey]
                [--player-args "..."] [--max-s 3] [--aim 0.5] [--chain 25] [--out FILE] [--csv FILE]

Each job keeps one save folder and plays the game headless in it over and
over (`vorrik --headless --report-saves --save-dir D ...`), killing every
run at a random moment: a random time after start, or (--aim of them) a
random few milliseconds after a save was reported, when the next save is
likeliest to be on its way. Every --chain kills the folder starts over,
empty or with the tutorial already seen, so first starts are killed too.

The player: `script` is this driver, playing at random over `--script -`
(taps and drags anywhere, keys, words from the rack in battle, message
boxes answered, the buttons that lead from screen to screen); `bot` and
`monkey` are the game's own players (`--bot`, `--monkey`), run with
--player-args appended.

The game prints "saved settings.json N BYTES CRC32" on stderr after each
save reaches the disk. After each kill settings.json must:
  - exist, once any run in the folder has reported a save;
  - parse, as a JSON object holding every key `vorrik --list-save-keys`
    marks as always there;
  - be the last reported save, or the one after it that was written but not
    yet reported; one save behind at most is the bar (and is counted).
No "settings.json.corrupt" may appear, the next run must start without
repairing the file, and a temporary file a kill left must be gone once the
next run has saved. Exit status 1 on any lost or corrupt save.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import battle_soak  # noqa: E402  (its word search and rack reading)

SAVED = re.compile(r"^saved settings\.json (\d+) (-?\d+) ([0-9a-f]{8})$")
# Said just before a save replaces the file: what a kill from then on leaves.
SAVING = re.compile(r"^saving settings\.json (\d+) (-?\d+) ([0-9a-f]{8})$")
SCREEN_W, SCREEN_H = 320, 568
KEYS = ["Up", "Down", "Left", "Right", "Enter", "Escape", "Space", "Backspace"]


def save_keys(vorrik):
    out = subprocess.run([vorrik, "--list-save-keys"], check=True, capture_output=True, text=True).stdout
    keys = [json.loads(line) for line in out.splitlines() if line.strip()]
    return [k["name"] for k in keys if k["always"]]


class Run:
    """One run of the game, its stderr read as it comes."""

    def __init__(self, cmd, with_stdin):
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE if with_stdin else subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
        self.saves = []  # (sequence, bytes, crc)
        self.announced = None  # the last save said to be on its way: (sequence, bytes, crc)
        self.tail = collections.deque(maxlen=12)
        self.repairs = []
        self.errors = []
        self.saved = threading.Event()
        self.reader = threading.Thread(target=self._read_stderr, daemon=True)
        self.reader.start()

    def _read_stderr(self):
        for line in self.proc.stderr:
            line = line.rstrip("\n")
            m = SAVING.match(line)
            if m:
                self.announced = (int(m.group(1)), int(m.group(2)), int(m.group(3), 16))
                continue
            m = SAVED.match(line)
            if m:
                self.saves.append((int(m.group(1)), int(m.group(2)), int(m.group(3), 16)))
                self.saved.set()
                continue
            self.tail.append(line)
            if line.startswith("WARNING: settings.json"):
                self.repairs.append(line)
            if line.startswith("ERROR"):
                self.errors.append(line)

    def kill(self):
        try:
            self.proc.send_signal(signal.SIGKILL)
        except ProcessLookupError:
            pass

    def finish(self):
        status = self.proc.wait()
        self.reader.join()
        if self.proc.stdout:
            self.proc.stdout.close()
        if self.proc.stdin:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
        return status


class ScriptPlayer:
    """Random play over --script -, across every screen."""

    def __init__(self, run, words, rng):
        self.run, self.words, self.rng = run, words, rng
        self.where = "start-up"  # the screen of the last state read

    def send(self, *lines):
        self.run.proc.stdin.write("".join(line + "\n" for line in lines))
        self.run.proc.stdin.flush()

    def state(self):
        self.send("state")
        line = self.run.proc.stdout.readline()
        if not line:
            raise EOFError
        return json.loads(line)

    def anywhere(self):
        return f"tap {self.rng.randint(0, SCREEN_W)} {self.rng.randint(0, SCREEN_H)}"

    def play(self):
        try:
            self.send("wait 30")
            while True:
                s = self.state()
                self.where = s.get("overlay") or s.get("scene") or "none"
                self.step(s)
        except (EOFError, OSError, ValueError):
            pass  # killed, mid-line or between lines

    def step(self, s):
        rng = self.rng
        roll = rng.random()
        box, overlay, scene = s.get("msgBox"), s.get("overlay"), s.get("scene")
        if roll < 0.08:
            self.send(self.anywhere())
        elif roll < 0.12:
            x, y = rng.randint(0, SCREEN_W), rng.randint(0, SCREEN_H)
            self.send(f"press {x} {y}", "wait 2", f"move {x + rng.randint(-80, 80)} {y + rng.randint(-80, 80)}",
                      "wait 2", f"release {rng.randint(0, SCREEN_W)} {rng.randint(0, SCREEN_H)}")
        elif roll < 0.17:
            self.send(f"key {rng.choice(KEYS)}")
        elif roll < 0.18:
            self.send("suspend", f"wait {rng.randint(1, 30)}", "resume")
        elif box:
            buttons = box.get("buttons") or []
            self.send(f"tap {rng.choice(buttons)}" if buttons else self.anywhere())
        elif overlay == "gameOver":
            self.send("wait 60", "tap gameOverBack")
        elif overlay == "prize":
            self.send("wait 60", "tap prizeNext")
        elif overlay == "soundFX":
            self.send(rng.choice(["tap sfxSwitch", "tap musicSwitch", "key Escape", self.anywhere()]))
        elif overlay:
            self.send(rng.choice(["key Escape", "key Enter", self.anywhere()]))
        elif scene == "shop":
            self.send(rng.choice(["tap shopBack", "key Down", "key Enter", self.anywhere(), self.anywhere()]))
        elif scene == "game" and roll > 0.97:
            self.send("tap backButton")  # out to the title menu; Resume or Play brings the battle back
        elif scene == "game":
            self.battle(s)
        elif scene == "menu":
            self.send(rng.choice(["tap play", "tap play", "tap soundButton", "key Enter", "key Down"]))
        elif scene == "levelSelect":
            self.send("wait 60", rng.choice(["key Enter", "key Enter", "key Left", "key Right", "key Escape"]))
        elif scene == "equip":
            self.send(rng.choice(["tap go", "tap go", "tap goToShop", "key Escape", "key Right", "key Enter"]))
            if rng.random() < 0.5:
                self.send(self.anywhere())
        else:
            self.send(rng.choice(["key Escape", "key Enter", "key Down"]), self.anywhere())
        self.send(f"wait {rng.randint(1, 90)}")

    def battle(self, s):
        rng = self.rng
        letters = battle_soak.rack_letters(s)
        if s.get("num"):
            self.send("key Escape", "wait 4")
        word = None
        if rng.random() < 0.75:
            word = battle_soak.find_word(self.words, letters, rng, best=rng.random() < 0.6)
        elif rng.random() < 0.5:
            word = battle_soak.not_a_word(self.words, letters, rng)
        if word:
            self.send(*[line for ch in word for line in (f"key {ch}", "wait 2")])
            self.send("wait 4", "key Enter", f"wait {rng.randint(30, 240)}")
        else:
            self.send(self.anywhere())


def seed_folder(folder, rng):
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    if rng.random() < 0.5:
        # The tutorial seen: play reaches the battles sooner.
        with open(os.path.join(folder, "settings.json"), "w") as f:
            json.dump({"inTutorial": [True] * 16}, f)


class Chain:
    """One save folder and what the game has said it saved there."""

    def __init__(self, folder):
        self.folder = folder
        self.saves = []  # (bytes, crc) of every save, oldest first
        self.stale = set()  # temporary files left by a kill


def check(chain, run, always, outcome):
    """Fills `outcome` with what the folder holds after the run."""
    path = os.path.join(chain.folder, "settings.json")
    names = os.listdir(chain.folder)
    temps = {n for n in names if n.startswith("settings.json.tmp.")}
    outcome["midWrite"] = bool(temps - chain.stale)
    problems = []
    if any(n.startswith("settings.json.corrupt") for n in names):
        problems.append("CORRUPT: a settings.json.corrupt appeared")
    if run.saves and chain.stale & temps:
        problems.append(f"temporary files of killed runs still there: {sorted(chain.stale & temps)}")
    if run.repairs and chain.saves:
        problems.append(f"the game repaired the file it had saved: {run.repairs[0]}")
    if run.errors:
        problems.append(f"error logged: {run.errors[0]}")
    reported = [(size, crc) for _, size, crc in run.saves]
    if any(size < 0 for size, _ in reported):
        problems.append("the game could not read back a save it made")
    if any(seq != i + 1 for i, (seq, _, _) in enumerate(run.saves)):
        problems.append("save lines out of sequence")
    chain.saves += reported
    chain.stale = temps
    outcome["age"] = None
    outcome["problems"] = problems
    if not os.path.exists(path):
        if chain.saves:
            problems.append("LOST: settings.json is gone")
        return
    with open(path, "rb") as f:
        data = f.read()
    try:
        record = json.loads(data.decode("utf-8"))
    except (ValueError, UnicodeDecodeError) as e:
        record = None
        problems.append(f"CORRUPT: settings.json does not parse ({e}); {len(data)} bytes")
    if record is not None and not isinstance(record, dict):
        problems.append("CORRUPT: settings.json is not an object")
    elif record is not None and chain.saves:
        missing = [k for k in always if k not in record]
        if missing:
            problems.append(f"CORRUPT: keys missing: {missing}")
    me = (len(data), zlib.crc32(data))
    if not chain.saves:
        return  # still the folder's seed: the game has not saved here yet
    flying = run.announced
    if flying and flying[0] == len(run.saves) + 1 and me == (flying[1], flying[2]):
        # Replaced, killed before it could say so; it may equal an older save.
        outcome["age"] = -1
        if not problems:
            chain.saves.append(me)
    elif me in chain.saves:
        latest = max(i for i, s in enumerate(chain.saves) if s == me)
        outcome["age"] = len(chain.saves) - 1 - latest
        if outcome["age"] > 1:
            problems.append(f"LOST: the file is {outcome['age']} saves behind the last reported one")
    else:
        # Renamed into place, killed before it could say so: one save ahead.
        outcome["age"] = -1
        if not problems:
            chain.saves.append(me)


def one_kill(args, vorrik, words, always, chain, rng):
    cmd = [vorrik, "--headless", "--report-saves", "--seed", str(rng.randrange(1 << 31)), "--save-dir",
           chain.folder]
    if args.player == "script":
        cmd += ["--script", "-"]
    elif args.player == "monkey":
        # A day of game time: far longer than any kill waits.
        cmd += ["--monkey", "86400"]
    else:
        cmd += [f"--{args.player}"]
    cmd += shlex.split(args.player_args)
    run = Run(cmd, args.player == "script")
    aimed = rng.random() < args.aim
    when = rng.uniform(0.02, args.max_s)
    lag = rng.uniform(0, 0.02)
    started = time.monotonic()

    def killer():
        if aimed:
            # After some play, a few milliseconds past a reported save.
            time.sleep(when / 2)
            run.saved.clear()
            run.saved.wait(args.max_s)
            time.sleep(lag)
        else:
            time.sleep(when)
        run.kill()

    timer = threading.Thread(target=killer, daemon=True)
    timer.start()
    where = "-"
    if args.player == "script":
        player = ScriptPlayer(run, words, rng)
        player.play()
        where = player.where
    status = run.finish()
    timer.join()
    outcome = {"aimed": aimed, "wall": time.monotonic() - started, "saves": len(run.saves), "status": status,
               "killed": status == -signal.SIGKILL, "where": where}
    check(chain, run, always, outcome)
    if not outcome["killed"] and status != 0:
        outcome["problems"].append(f"the game failed (status {status}): " + " | ".join(run.tail))
    return outcome


class Tally:
    def __init__(self, target):
        self.lock = threading.Lock()
        self.target = target
        self.claimed = 0
        self.rows = []
        self.failures = []

    def claim(self):
        with self.lock:
            if self.claimed >= self.target:
                return False
            self.claimed += 1
            return True

    def add(self, job, outcome):
        with self.lock:
            self.rows.append((job, outcome))
            if outcome["problems"]:
                self.failures.append((job, len(self.rows), outcome["problems"]))
            return len(self.rows)


def job_loop(args, vorrik, words, always, tally, job, root):
    rng = random.Random(args.seed * 7919 + job)
    folder = os.path.join(root, f"job-{job}")
    os.makedirs(folder, exist_ok=True)
    chain = None
    n = 0
    while tally.claim():
        if n % args.chain == 0:
            seed_folder(folder, rng)
            chain = Chain(folder)
        n += 1
        while True:
            outcome = one_kill(args, vorrik, words, always, chain, rng)
            rows = tally.add(job, outcome)
            if args.progress and rows % args.progress == 0:
                print(f"  {rows} runs, {len(tally.failures)} with a problem", flush=True)
                write_summary(args, tally, partial=True)
            # A run that ended before its kill is no kill: another takes its place.
            if outcome["killed"] or outcome["problems"]:
                break


def summary(args, tally, partial):
    kills = [o for _, o in tally.rows if o["killed"]]
    ages = collections.Counter(o["age"] for o in kills)
    saves = sum(o["saves"] for _, o in tally.rows)
    walls = sorted(o["wall"] for o in kills)
    lost = sum(1 for _, _, p in tally.failures if any(x.startswith("LOST") for x in p))
    corrupt = sum(1 for _, _, p in tally.failures if any(x.startswith("CORRUPT") for x in p))
    lines = [
        f"kill_saves.py: player {args.player}{' ' + args.player_args if args.player_args else ''}, "
        f"seed {args.seed}, {args.jobs} jobs, kills within {args.max_s} s of start, {args.aim:.0%} of them "
        f"aimed just after a save" + (" (PARTIAL: still running or cut short)" if partial else ""),
        f"kills: {len(kills)} of {args.kills}; runs that ended by themselves: {len(tally.rows) - len(kills)}",
        f"saves reported: {saves}; kills that left a half-written temporary file: "
        f"{sum(1 for o in kills if o.get('midWrite'))}",
        f"file after a kill: the last reported save {ages.get(0, 0)}, the save in flight (written, not yet "
        f"reported) {ages.get(-1, 0)}, one save behind {ages.get(1, 0)}, no save made yet {ages.get(None, 0)}",
        f"lost saves: {lost}; corrupt saves: {corrupt}; runs with any problem: {len(tally.failures)}",
    ]
    where = collections.Counter(o["where"] for o in kills)
    lines.append("screen at the kill: " + ", ".join(f"{k} {n}" for k, n in where.most_common()))
    if walls:
        lines.append(f"time to the kill: median {walls[len(walls) // 2]:.2f} s, longest {walls[-1]:.2f} s")
    for job, row, problems in tally.failures[:40]:
        lines.append(f"  job {job} run {row}: " + "; ".join(problems))
    return "\n".join(lines) + "\n"


def write_summary(args, tally, partial):
    if not args.out:
        return
    with tally.lock:
        text = summary(args, tally, partial)
    with open(args.out, "w") as f:
        f.write(text)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("build")
    p.add_argument("--kills", type=int, default=1000)
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--player", choices=["script", "bot", "monkey"], default="script")
    p.add_argument("--player-args", default="", help="more flags for the game, e.g. for --bot or --monkey")
    p.add_argument("--max-s", type=float, default=3.0, help="latest kill, in seconds after start")
    p.add_argument("--aim", type=float, default=0.5, help="share of kills timed just after a reported save")
    p.add_argument("--chain", type=int, default=25, help="kills before a job's folder starts over")
    p.add_argument("--out", help="write the summary here too (rewritten as the run goes)")
    p.add_argument("--csv", help="one line per run: job, killed, aimed, seconds, saves, age, mid-write, screen, problems")
    p.add_argument("--progress", type=int, default=0, help="say how far it got every N runs")
    args = p.parse_args()
    vorrik = os.path.join(args.build, "vorrik")
    always = save_keys(vorrik)
    words = battle_soak.load_words(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
    tally = Tally(args.kills)
    with tempfile.TemporaryDirectory(prefix="vorrik-kills-") as root:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(job_loop, args, vorrik, words, always, tally, j, root) for j in range(args.jobs)]
            for f in futures:
                f.result()
    text = summary(args, tally, partial=False)
    sys.stdout.write(text)
    write_summary(args, tally, partial=False)
    if args.csv:
        with open(args.csv, "w") as f:
            f.write("job,killed,aimed,seconds,saves,age,midwrite,screen,problems\n")
            for job, o in tally.rows:
                problems = "; ".join(o["problems"]).replace('"', "'")
                age = "" if o["age"] is None else o["age"]
                f.write(f"{job},{int(o['killed'])},{int(o['aimed'])},{o['wall']:.3f},{o['saves']},{age},"
                        f"{int(bool(o.get('midWrite')))},{o['where']},\"{problems}\"\n")
    return 1 if tally.failures else 0


if __name__ == "__main__":
    sys.exit(main())
