#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as .clang-format says; with
# --fix, formats them in place. The style is pinned to clang-format 16, whose output
# other versions do not reproduce exactly.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-16
mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! "$formatter" --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -E '^[^ ].*: error:' "$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  echo "check-format: run scripts/check-format.sh --fix" >&2
  exit 1
fi
