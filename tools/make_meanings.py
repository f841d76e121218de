#!/usr/bin/env python3
"""Builds meanings.txt, the word coach's definitions, from WordNet 3.0
(Debian's wordnet-base, /usr/share/wordnet) for every word of the game's list.

    tools/make_meanings.py WORDS.json OFFENSIVE.txt OUT [--wordnet DIR] [--license FILE]

Each word of the list is taken back to its WordNet lemmas the way WordNet's
own morphy does: the word itself where WordNet lists it, the bases its
exception lists (*.exc) give, and otherwise the forms its detachment rules
make (harms -> harm, geese -> goose, travelled -> travel, better -> good and
well, was -> be), kept only where the index lists them. A word keeps up to
three (lemma, part of speech) meanings, the most used first; each meaning
carries the definitions of its first one or two senses, examples dropped.

Senses that are slurs or vulgar never reach the file: those WordNet files
under the usage domains ethnic slur, disparagement and obscenity, those whose
definition says so ("offensive term for", "(ethnic slur)"...), and those
whose definition uses a word of the offensive list that is a slur. A word left with nothing
has no meaning on record rather than a wrong one.

The output (one file, plain ASCII, every line sorted bytewise in its section,
so the reader binary-searches it in place):

    vorrik-meanings 1
    words N senses M
    N lines  word TAB ref [TAB ref ...]      ref: pos, or pos:lemma when the lemma is another word
    M lines  lemma TAB pos TAB gloss [TAB gloss]

pos is one of n (noun), v (verb), a (adjective), r (adverb).
"""
import argparse
import json
import re
import shutil
import sys
from pathlib import Path

POS = [("n", "noun"), ("v", "verb"), ("a", "adj"), ("r", "adv")]

# WordNet's detachment rules (morphy), by part of speech.
RULES = {
    "n": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"),
          ("men", "man"), ("ies", "y")],
    "v": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""), ("ing", "e"),
          ("ing", "")],
    "a": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "r": [],
}

# Usage domains whose members are slurs or vulgar: ethnic slur, disparagement, obscenity.
BAD_DOMAINS = {"06718862", "06717170", "07124340"}
# The two of them that are slurs: a word of the offensive list with a sense
# there is a slur wherever it is written.
SLUR_DOMAINS = {"06718862", "06717170"}
SLUR_GLOSS = re.compile(r"\bslur\b|offensive (term|name)|disparaging (term|name)|derogatory (term|name)")
BAD_GLOSS = re.compile(
    r"\bslur\b|offensive (term|name|word|slang)|\(offensive\)|disparaging (term|name)|\(disparaging"
    r"|derogatory (term|name)|\(derogatory|obscene (term|word)|vulgar (term|word|slang)|\(vulgar")

MAX_MEANINGS = 3
MAX_GLOSSES = 2
MAX_GLOSS_CHARS = 160


def read_index(path):
    """lemma -> (tagged sense count, [synset offsets]) of one part of speech."""
    index = {}
    for line in path.read_text(encoding="latin-1").splitlines():
        if line.startswith(" "):
            continue  # the licence at the top
        f = line.split()
        lemma, synset_cnt, p_cnt = f[0], int(f[2]), int(f[3])
        rest = f[4 + p_cnt:]
        tagged = int(rest[1])
        index[lemma] = (tagged, rest[2:2 + synset_cnt])
    return index


def read_exceptions(path):
    exc = {}
    for line in path.read_text(encoding="latin-1").splitlines():
        f = line.split()
        if len(f) >= 2:
            exc[f[0]] = f[1:]
    return exc


def read_data(path):
    """offset -> raw data line, kept as text and parsed on demand."""
    data = {}
    for line in path.read_text(encoding="latin-1").splitlines():
        if not line.startswith(" "):
            data[line[:8]] = line
    return data


def parse_synset(line):
    """(words as written, usage domains, definition) of a data line."""
    body, _, gloss = line.partition(" | ")
    f = body.split()
    w_cnt = int(f[3], 16)
    words = [re.sub(r"\(.*\)$", "", f[4 + 2 * i]) for i in range(w_cnt)]
    k = 4 + 2 * w_cnt
    p_cnt = int(f[k])
    domains = set()
    for i in range(p_cnt):
        sym, off = f[k + 1 + 4 * i], f[k + 2 + 4 * i]
        if sym == ";u":
            domains.add(off)
    # The definition ends where the quoted examples start.
    definition = gloss.split('"')[0].strip().rstrip(";").strip()
    return words, domains, definition


def shorten(text):
    if len(text) <= MAX_GLOSS_CHARS:
        return text
    # Cut at the last alternative that fits, else at a word.
    cut = text.rfind("; ", 0, MAX_GLOSS_CHARS)
    if cut < 40:
        cut = text.rfind(" ", 0, MAX_GLOSS_CHARS - 3)
        return text[:cut].rstrip(",;: ") + "..."
    return text[:cut]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("words")
    ap.add_argument("offensive")
    ap.add_argument("out")
    ap.add_argument("--wordnet", default="/usr/share/wordnet")
    ap.add_argument("--license", help="the WordNet notice, copied beside the output")
    args = ap.parse_args()
    wn = Path(args.wordnet)
    if not (wn / "data.noun").is_file():
        sys.exit(f"make_meanings: no WordNet in {wn} (apt-get install wordnet-base)")

    words = sorted(set(w for w in json.loads(Path(args.words).read_text()) if isinstance(w, str)
                       and re.fullmatch(r"[a-z]{2,}", w)))
    offensive = set(l.strip() for l in Path(args.offensive).read_text().splitlines() if l.strip())

    index, exc, data = {}, {}, {}
    for p, name in POS:
        index[p] = read_index(wn / f"index.{name}")
        exc[p] = read_exceptions(wn / f"{name}.exc")
        data[p] = read_data(wn / f"data.{name}")

    # The offensive list also holds plain words of the body and of sex, which
    # many sound definitions use ("horny plates"); only its slurs make a
    # definition unfit to show.
    slurs = set()
    for p, _ in POS:
        for line in data[p].values():
            written, domains, definition = parse_synset(line)
            if domains & SLUR_DOMAINS or SLUR_GLOSS.search(definition.lower()):
                slurs.update(w.lower() for w in written if w.lower() in offensive)

    def clean(definition):
        if BAD_GLOSS.search(definition.lower()):
            return False
        return not any(t in slurs for t in re.findall(r"[a-z]+", definition.lower()))

    glosses_of = {}  # (lemma, pos) -> [glosses], [] when every sense is filtered out

    def glosses(lemma, p, derived):
        key = (lemma, p, derived)
        if key in glosses_of:
            return glosses_of[key]
        out = []
        proper_only = []
        for off in index[p][lemma][1]:
            line = data[p].get(off)
            if line is None:
                continue
            written, domains, definition = parse_synset(line)
            if not definition or domains & BAD_DOMAINS or not clean(definition):
                continue
            forms = [w for w in written if w.lower() == lemma]
            # "WA" is no meaning of "was", nor "China" the first one of "china".
            proper = bool(forms) and all(w != lemma for w in forms)
            (proper_only if proper else out).append(shorten(definition))
        if not derived:
            out += proper_only
        out = list(dict.fromkeys(out))[:MAX_GLOSSES]
        glosses_of[key] = out
        return out

    word_lines, senses = [], {}
    for word in words:
        found = []  # (from an exception, tagged count, pos order, lemma, pos)
        for order, (p, _) in enumerate(POS):
            lemmas = []
            if word in index[p]:
                lemmas.append((word, False))
            if word in exc[p]:
                lemmas += [(b, True) for b in exc[p][word]]
            else:
                for old, new in RULES[p]:
                    if word.endswith(old) and len(word) > len(old):
                        lemmas.append((word[:len(word) - len(old)] + new, False))
            seen = set()
            for lemma, from_exc in lemmas:
                if lemma in seen or lemma not in index[p] or not re.fullmatch(r"[a-z]+", lemma):
                    continue
                seen.add(lemma)
                if glosses(lemma, p, lemma != word):
                    found.append((from_exc, index[p][lemma][0], order, lemma, p))
        if not found:
            continue
        found.sort(key=lambda m: (-m[1], m[2]))
        # Forms nobody tags (a rule's accident, "bus" -> "bu") give way to real ones.
        if any(m[1] > 0 for m in found):
            found = [m for m in found if m[1] > 0 or m[3] == word]
        chosen = found[:MAX_MEANINGS]
        # An irregular form always shows its base (better -> good).
        irregular = [m for m in found if m[0]]
        if irregular and not any(m[0] for m in chosen):
            chosen = chosen[:MAX_MEANINGS - 1] + irregular[:1]
        refs = []
        for _, _, _, lemma, p in chosen:
            refs.append(p if lemma == word else f"{p}:{lemma}")
            senses[(lemma, p)] = glosses(lemma, p, lemma != word)
        word_lines.append(word + "\t" + "\t".join(refs))

    sense_lines = sorted(f"{lemma}\t{p}\t" + "\t".join(g) for (lemma, p), g in senses.items())
    out = Path(args.out)
    # On a fresh build tree the asset generator may not have made the folder yet.
    out.parent.mkdir(parents=True, exist_ok=True)
    tmp = out.with_suffix(out.suffix + ".tmp")
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write("vorrik-meanings 1\n")
        f.write(f"words {len(word_lines)} senses {len(sense_lines)}\n")
        for line in word_lines:
            f.write(line + "\n")
        for line in sense_lines:
            f.write(line + "\n")
    tmp.replace(out)
    if args.license:
        shutil.copyfile(args.license, out.with_suffix(".LICENSE"))
    print(f"make_meanings: {len(word_lines)} of {len(words)} words have a meaning "
          f"({len(sense_lines)} senses), {out.stat().st_size} bytes in {out}", file=sys.stderr)


if __name__ == "__main__":
    main()
