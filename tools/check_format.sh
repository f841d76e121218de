#!/usr/bin/env bash
# Checks (or, with --fix, applies) the house style of .clang-format on every
# C++ file in the repository. CI runs the check.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2> "$report"; then
  grep -E '^[^ ].*: (error|warning):' "$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
  echo "These files differ from .clang-format; run: make format" >&2
  exit 1
fi
echo "format: OK (${#files[@]} files)"
