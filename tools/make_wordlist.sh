#!/usr/bin/env bash
# Rebuilds data/words_orig.txt, the word list the dictionary checks plays
# against, from Debian's SCOWL package (apt: scowl). Run from anywhere:
#   tools/make_wordlist.sh [output-file]
#
# Takes the word lists of every English variety of SCOWL size 70 and below
# (the common english list; the american, british, british_z (-ize),
# canadian and australian spellings; and the variant_1 and variant_2
# alternative spellings of each, American and regional), so colour and
# color, grey and gray, realise and realize, gaol and jail are all words.
# No proper names, abbreviations, contractions or upper-case lists. Keeps
# plain lower-case words of two letters or more, drops the letter plurals
# and abbreviations SCOWL lists among the short words, adds the everyday
# words of data/words_allowed.txt that SCOWL files elsewhere (app, bot,
# admin; never one on data/offensive_words.txt), and writes a sorted,
# de-duplicated JSON array of strings: one line per initial letter, so a
# regenerated list diffs by letter rather than as one huge line.
#
# Encoding: upstream SCOWL ships ISO-8859-1, Debian's copy is UTF-8. Either
# way the byte-wise [a-z] filter below (LC_ALL=C) throws out every word with
# an accented letter, so the output is plain ASCII.
set -euo pipefail
export LC_ALL=C

scowl_dir=${SCOWL_DIR:-/usr/share/dict/scowl}
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$repo_root/data/words_orig.txt}
allowed=$repo_root/data/words_allowed.txt
offensive=$repo_root/data/offensive_words.txt

levels="10 20 35 40 50 55 60 70"
varieties="english american british british_z canadian australian
  variant_1 variant_2 british_variant_1 british_variant_2
  canadian_variant_1 canadian_variant_2 australian_variant_1 australian_variant_2"
inputs=()
for level in $levels; do
  for variety in $varieties; do
    f="$scowl_dir/$variety-words.$level"
    if [[ ! -r $f ]]; then
      echo "make_wordlist: missing $f (is the scowl package installed?)" >&2
      exit 1
    fi
    inputs+=("$f")
  done
done

# Almost all two-letter entries in SCOWL are letter plurals ("cs", "ts") or
# abbreviations ("kb", "ln"); only these real words survive. An entry here
# that SCOWL doesn't list at size 70 (e.g. "ok") simply stays out.
two_letter="ad ah am an as at ax ay be by do eh em er ex fa go ha he hi ho id if
in is it la lo ma me mi mu my no nu of oh ok on or ow ox pa pi re so ti to uh um
up us we xi ye yo"

# Three-letter abbreviations that slip through the filter.
junk="aeq csc dkl hhd"

tmp=$(mktemp)
extra=$(mktemp)
trap 'rm -f "$tmp" "$extra"' EXIT

# The allow-list: comments and blank lines aside, one lower-case word a line.
grep -v -e '^#' -e '^[[:space:]]*$' "$allowed" > "$extra" || true
if bad=$(grep -v -E '^[a-z]{2,}$' "$extra"); then
  echo "make_wordlist: $allowed: not a lower-case word: $bad" >&2
  exit 1
fi
if blocked=$(grep -x -F -f "$offensive" "$extra"); then
  echo "make_wordlist: $allowed holds words of $offensive: $blocked" >&2
  exit 1
fi

cat "${inputs[@]}" | tr -d '\r' | grep -E '^[a-z]{2,}$' |
  awk -v keep="$two_letter" -v drop="$junk" '
    BEGIN {
      n = split(keep, k, /[ \n]+/); for (i = 1; i <= n; i++) if (k[i] != "") ok[k[i]] = 1
      n = split(drop, d, /[ \n]+/); for (i = 1; i <= n; i++) if (d[i] != "") bad[d[i]] = 1
    }
    (length($0) == 2 && !($0 in ok)) || ($0 in bad) { next }
    { print }' |
  cat - "$extra" |
  sort -u > "$tmp"

count=$(wc -l < "$tmp")
if [[ $count -eq 0 ]]; then
  echo "make_wordlist: no words left after filtering" >&2
  exit 1
fi

awk '
  BEGIN { printf "[" }
  {
    first = substr($0, 1, 1)
    if (NR > 1) printf(first != prev ? ",\n" : ",")
    printf "\"%s\"", $0
    prev = first
  }
  END { print "]" }' "$tmp" > "$out.tmp"
mv "$out.tmp" "$out"

echo "make_wordlist: wrote $count words to $out" >&2
