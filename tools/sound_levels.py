#!/usr/bin/env python3
"""The loudness table of a built sound set, full-band and on a phone speaker.

  sound_levels.py [ASSET_DIR] [--before OLD_ASSET_DIR] [--highpass HZ] [--jobs N]

ASSET_DIR is a build's asset folder (default build/release/assets). For every
sound and music entry of tools/assetgen/manifest.json it prints, measured by
ffmpeg's `ebur128` filter: the integrated loudness (LUFS) full-band and
through a --highpass (default 400 Hz, a phone speaker: ffmpeg's two-pole
`highpass`), what the high-pass takes off, and the true peak (dBFS). A cue
shorter than one 400 ms block is padded to one with silence, so its
integrated loudness is the one block's (momentary) loudness, the figure the
generator levels it by; those rows are marked "M". The music also shows its
loudness at the channel volume it plays at (0.8 on the menus, 0.5 in battle).

Then the spread of each role (loudest minus quietest, full-band and through
the high-pass) and the worst-case peak of each busy scene, as the asset test
`SoundSet.NoMixTheGameMakesClips` used to count it: sounds one handler starts in the
same moment summed sample by sample, sounds that may start at any time apart
added at their sample peaks (any delay is possible, so their peaks may meet),
a sound asked for again while it plays summed with its own start over every
delay from 50 ms while the older play ramps out over 40 ms (what the mixer
does), and the loudest music of the scene at its volume. Over 0 dBFS the
mixer would clip. Beside it, the scene's sounds all started in the same
moment and summed sample by sample, a likelier mix than the worst case.
Then the mixer's gain rule (engine/mix_bus.h), as the asset test applies
it: every play counted at its peak, the music at its channel volume, and
the bus gain that brings their sum under the ceiling (0 dB when it fits);
and both peaks again with that gain, the mix as it plays.

With --before, each figure is shown as before -> after. Needs ffmpeg
(tools/deps.sh ffmpeg). Exit status 1 when a file is missing or a scene
clips even with the gain rule.
"""
import argparse
import array
import concurrent.futures
import json
import math
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 44100
BLOCK = 0.4
CEILING = 0.995  # MixBus::kCeiling in engine/mix_bus.h

# The busy scenes, kept in step with kMixes in tests/assetgen/test_sound_set.cpp:
# (name, groups started together, apart, repeated, music keys, music volume).
BATTLE_MUSIC = ["backgroundMusic", "bossroomMusic"]
MENU_MUSIC = ["menuMusic", "levelSelectSounds"]
MIXES = [
    ("a critical word", [["correct", "critical"]], ["heroCharge", "buttonTap"], [], BATTLE_MUSIC, 0.5),
    ("a kick lands", [["correct", "attack1"]], [], ["enemyExplode"], BATTLE_MUSIC, 0.5),
    ("a shot lands", [["attack3", "enemyExplode"]], ["correct"], ["enemyExplode"], BATTLE_MUSIC, 0.5),
    ("the combo lands", [], ["attack2", "critical"], ["enemyExplode"], BATTLE_MUSIC, 0.5),
    ("a melee blow after a defence", [["correct", "enemyMelee"]], ["playerHit"], [], BATTLE_MUSIC, 0.5),
    ("a melee blow after a mistake", [["incorrect", "enemyMelee"]], ["playerHit"], [], BATTLE_MUSIC, 0.5),
    ("a boss's shot after a word", [["playerHit", "heroKnockback"]], ["correct", "enemyProjectile"], [],
     BATTLE_MUSIC, 0.5),
    ("typing a defence under the alert", [], ["enemyAlert", "heroCharge", "correct"], ["selectLetter"],
     BATTLE_MUSIC, 0.5),
    ("charging while typing", [], ["introCharge", "heroCharge", "cancelInput"], ["selectLetter"], BATTLE_MUSIC,
     0.5),
    ("a power-up under the alert", [], ["buttonTap", "powerup*", "enemyAlert"], [], BATTLE_MUSIC, 0.5),
    ("a mini-boss beaten", [["enemyExplode", "defeatBoss"]], ["attack2"], ["getCoin"], BATTLE_MUSIC, 0.5),
    ("the mini-boss arrives", [["enemyExplode", "minibossIntro"]], ["attack3"], ["getCoin"], BATTLE_MUSIC, 0.5),
    ("a boss arrives", [], ["bossIntro"], ["getCoin"], BATTLE_MUSIC, 0.5),
    ("the loot box opens", [], ["defeatBoss", "enemyExplode"], ["getCoin"], BATTLE_MUSIC, 0.5),
    ("the hero falls", [["playerHit", "heroKnockback"]], ["gameOver", "enemyProjectile"], [], BATTLE_MUSIC, 0.5),
    ("the hero teleports out", [], ["teleportOut", "buttonTap"], [], BATTLE_MUSIC, 0.5),
    ("buying on a menu", [], ["buttonTap", "buyItem"], ["getCoin"], MENU_MUSIC, 0.8),
    ("the tutorial types", [], ["buttonTap"], ["tutorialText"], MENU_MUSIC, 0.8),
]


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def find_file(asset_dir, path):
    stem = os.path.splitext(os.path.join(asset_dir, path))[0]
    for ext in (".wav", ".ogg", ".mp3"):
        if os.path.exists(stem + ext):
            return stem + ext
    return None


def decode(file):
    out = subprocess.run(["ffmpeg", "-v", "error", "-i", file, "-f", "f32le", "-ac", "1", "-ar", str(RATE), "-"],
                         check=True, capture_output=True).stdout
    return array.array("f", out)


def ebur128(file, highpass):
    """(integrated LUFS, true peak dBFS) of the file padded to one block."""
    chain = (f"highpass=f={highpass}," if highpass else "") + f"apad=whole_dur={BLOCK},ebur128=peak=true"
    err = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", file, "-af", chain, "-f", "null", "-"],
                         check=True, capture_output=True, text=True).stderr
    summary = err[err.rfind("Summary:"):]
    lufs = float(re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary).group(1))
    peak = float(re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary).group(1))
    return lufs, peak


def measure_set(asset_dir, highpass, jobs):
    with open(os.path.join(ROOT, "tools", "assetgen", "manifest.json")) as f:
        manifest = json.load(f)
    entries = [dict(e, music=(group == "music")) for group in ("sounds", "music") for e in manifest[group]]
    missing = []

    def one(e):
        file = find_file(asset_dir, e["path"])
        if not file:
            missing.append(e["path"])
            return None
        samples = decode(file)
        full, true_peak = ebur128(file, 0)
        phone, _ = ebur128(file, highpass)
        return dict(key=e["key"], role=e["role"], file=os.path.basename(file), seconds=len(samples) / RATE,
                    lufs=full, phone=phone, true_peak=true_peak, samples=samples, volume=e.get("volume"))

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        rows = [r for r in pool.map(one, entries) if r]
    return {r["key"]: r for r in rows}, missing


def sum_peak(sounds):
    total = array.array("d", bytes(8 * max(len(s) for s in sounds)))
    for s in sounds:
        for i, v in enumerate(s):
            total[i] += v
    return max(abs(v) for v in total)


def repeated_peak(s):
    ramp, soonest = RATE * 40 // 1000, RATE * 50 // 1000
    top = max(abs(v) for v in s)
    weights = [1.0 - t / ramp for t in range(ramp)]
    head = s[:ramp]
    for delay in range(soonest, len(s), 4):
        tail = s[delay:delay + ramp]
        for t in range(len(tail)):
            v = abs(head[t] + weights[t] * tail[t])
            if v > top:
                top = v
    return top


def scene_peaks(sounds):
    """Per scene: (name, worst case, every sound started in the same moment)."""
    peak = {k: max(abs(v) for v in r["samples"]) for k, r in sounds.items()}
    repeated = {}
    out = []
    for name, together, apart, again, music, volume in MIXES:
        # Every power-up is used the same way: the loudest counts.
        apart = [max((key for key in peak if key.startswith(k[:-1])), key=peak.get) if k.endswith("*") else k
                 for k in apart]
        total = sum(sum_peak([sounds[k]["samples"] for k in group]) for group in together)
        total += sum(peak[k] for k in apart)
        for k in again:
            if k not in repeated:
                repeated[k] = repeated_peak(sounds[k]["samples"])
            total += repeated[k]
        loudest_music = volume * max(peak[k] for k in music)
        keys = [k for group in together for k in group] + apart + again
        at_once = sum_peak([sounds[k]["samples"] for k in keys]) + loudest_music
        # What the mixer's gain rule counts: each play at its own peak (a
        # repeated sound twice, its earlier play fading out), the music at the
        # channel volume as the mixer holds it, in 128ths.
        counted = sum(peak[k] for k in keys) + sum(peak[k] for k in again)
        counted += round(volume * 128) / 128 * max(peak[k] for k in music)
        gain = CEILING / counted if counted > CEILING else 1.0
        out.append((name, total + loudest_music, at_once, counted, gain))
    return out


def fmt(v, before=None, width=6):
    def one(x):
        return f"{x:{width}.1f}" if x is not None and math.isfinite(x) else f"{'-':>{width}}"

    return one(v) if before is None else f"{one(before)} ->{one(v)}"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("assets", nargs="?", default=os.path.join(ROOT, "build", "release", "assets"))
    ap.add_argument("--before", help="an older asset folder to compare with")
    ap.add_argument("--highpass", type=float, default=400)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = ap.parse_args()

    now, missing = measure_set(args.assets, args.highpass, args.jobs)
    old = {}
    if args.before:
        old, old_missing = measure_set(args.before, args.highpass, args.jobs)
        missing += old_missing
    if missing:
        print("missing: " + ", ".join(sorted(set(missing))), file=sys.stderr)
        return 1

    def was(key, field):
        return old[key][field] if key in old else None if args.before else None

    hp = f"HP {args.highpass:g}"
    w = 15 if args.before else 7
    print(f"{'key':<18} {'role':<12} {'seconds':>7}  {'LUFS':>{w}} {hp + ' LUFS':>{w + 5}} {'HP loss LU':>{w + 3}} "
          f"{'true peak dBFS':>{w + 7}}  {'played LUFS':>{w}}")
    for key in sorted(now, key=lambda k: (now[k]["role"], k)):
        r = now[key]
        mark = "M" if r["seconds"] < BLOCK else " "
        loss = r["lufs"] - r["phone"]
        old_loss = old[key]["lufs"] - old[key]["phone"] if key in old else None
        played = ""
        if r["volume"]:
            gain = db(r["volume"])
            played = fmt(r["lufs"] + gain, was(key, "lufs") + gain if key in old else None)
        print(f"{key:<18} {r['role']:<12} {r['seconds']:7.2f}{mark} {fmt(r['lufs'], was(key, 'lufs'))} "
              f"{fmt(r['phone'], was(key, 'phone')):>{w + 5}} {fmt(loss, old_loss):>{w + 3}} "
              f"{fmt(r['true_peak'], was(key, 'true_peak')):>{w + 7}}  {played}")

    print("\nspread of each role (loudest - quietest, LU):")
    print(f"{'role':<12} {'full-band':>{w + 3}} {hp:>{w + 3}}")
    for role in sorted({r["role"] for r in now.values()}):
        def spread(rows, field, role=role):
            vals = [r[field] for r in rows.values() if r["role"] == role]
            return max(vals) - min(vals) if vals else None

        full = fmt(spread(now, "lufs"), spread(old, "lufs") if old else None)
        phone = fmt(spread(now, "phone"), spread(old, "phone") if old else None)
        print(f"{role:<12} {full:>{w + 3}} {phone:>{w + 3}}")

    print("\npeak of the busy scenes (dBFS of the mixer's sum): without the gain rule, the worst case and all"
          " started in one moment;\nthe rule's count (every play at its peak) and its gain (dB); with the rule,"
          " the same two figures")
    scenes = scene_peaks(now)
    before = {s[0]: s[1:] for s in scene_peaks(old)} if old else {}
    worst = None
    for name, p, once, counted, gain in scenes:
        b = before.get(name)
        print(f"  {name:<34} {fmt(db(p), db(b[0]) if b else None)}   {fmt(db(once), db(b[1]) if b else None)}   "
              f"{fmt(db(counted), db(b[2]) if b else None)} {fmt(db(gain), db(b[3]) if b else None)}   "
              f"{fmt(db(p * gain), db(b[0] * b[3]) if b else None)}   "
              f"{fmt(db(once * gain), db(b[1] * b[3]) if b else None)}")
        if worst is None or p * gain > worst[1] * worst[4]:
            worst = (name, p, once, counted, gain)
    name, p, _, counted, gain = max(scenes, key=lambda s: s[1])
    line = f"worst without the rule: {name}, {db(p):.1f} dBFS (x{p:.3f} of full scale)"
    if before:
        bname, bs = max(before.items(), key=lambda s: s[1][0])
        line += f"; before: {bname}, {db(bs[0]):.1f} dBFS (x{bs[0]:.3f})"
    print(line)
    wname, wp, _, _, wgain = worst
    print(f"worst with the rule: {wname}, {db(wp * wgain):.1f} dBFS (x{wp * wgain:.3f}), its gain {db(wgain):.1f} dB;"
          f" the rule's count never passes x{CEILING}")
    return 1 if wp * wgain >= 32767 / 32768 else 0


if __name__ == "__main__":
    sys.exit(main())
