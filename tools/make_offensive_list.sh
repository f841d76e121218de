#!/usr/bin/env bash
# Rebuilds data/offensive_words.txt, the words the game never deals in a swap
# nor suggests, from the English list of the npm package naughty-words
# (Shutterstock's "List of Dirty, Naughty, Obscene, and Otherwise Bad Words",
# CC BY 4.0). Run from anywhere:
#   tools/make_offensive_list.sh [en.json] [output-file]
# Without en.json it fetches the pinned package with `npm pack` into a
# temporary folder (needs npm and node).
#
# Keeps only the single-word entries of lower-case letters a-z: phrases and
# words with digits or signs can never be dealt from the rack. Writes them
# sorted and de-duplicated, one per line.
set -euo pipefail
export LC_ALL=C

package="naughty-words@1.2.0"
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
src=${1:-}
out=${2:-$repo_root/data/offensive_words.txt}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [[ -z $src ]]; then
  (cd "$tmp" && npm pack --silent "$package" > /dev/null)
  tar -xzf "$tmp"/naughty-words-*.tgz -C "$tmp"
  src="$tmp/package/en.json"
fi
if [[ ! -r $src ]]; then
  echo "make_offensive_list: cannot read $src" >&2
  exit 1
fi

node -e '
  const list = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  if (!Array.isArray(list)) throw new Error("not a JSON array");
  for (const w of list) if (typeof w === "string") console.log(w.trim());
' "$src" | grep -E '^[a-z]+$' | sort -u > "$tmp/words"

count=$(wc -l < "$tmp/words")
if [[ $count -eq 0 ]]; then
  echo "make_offensive_list: no words left after filtering" >&2
  exit 1
fi
mv "$tmp/words" "$out"
echo "make_offensive_list: wrote $count words to $out" >&2
