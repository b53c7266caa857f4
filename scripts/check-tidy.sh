#!/usr/bin/env bash
# Fails, showing the findings, when clang-tidy (the checks of .clang-tidy) finds
# anything in the sources of src/, tests/ and bench/ that a build compiles, and
# in the project's headers they include. The build folder's
# compile_commands.json says how each source is compiled.
# Usage: bash scripts/check-tidy.sh [build folder, default build/]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${ORBIVANE_BUILD_DIR:-$root/build}}"
for tool in clang-tidy run-clang-tidy; do
  if ! command -v "$tool" >/dev/null; then
    echo "style: $tool is missing (Debian package clang-tidy): run scripts/setup.sh" >&2
    exit 1
  fi
done
if [ ! -f "$build/compile_commands.json" ]; then
  echo "style: $build/compile_commands.json is missing: configure the build first" >&2
  exit 1
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# run-clang-tidy takes a regular expression: the checkout's path as it stands.
sources="^$(printf '%s' "$root" | sed 's/[][\\.*^$+?(){}|]/\\&/g')/(src|tests|bench)/"
started=$SECONDS
status=0
run-clang-tidy -quiet -p "$build" -j"${ORBIVANE_JOBS:-$(nproc)}" "$sources" >"$log" 2>&1 || status=$?
seconds=$((SECONDS - started))
# It echoes every command it runs; what is left is clang-tidy's own.
found="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -E '^clang-tidy(-[0-9]+)? ' | grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' || true)"
count="$(printf '%s\n' "$found" | { grep -E '^[^ ].*: (warning|error): ' || true; } | sort -u | wc -l)"
files="$(grep -c -E '^clang-tidy(-[0-9]+)? ' "$log" || true)"
if [ "$status" -ne 0 ] || [ "$count" -ne 0 ]; then
  printf '%s\n' "$found"
  echo "style: clang-tidy: $count findings in the $files sources of src/, tests/ and bench/ ($seconds s)" >&2
  exit 1
fi
echo "style: clang-tidy: nothing found in the $files sources of src/, tests/ and bench/ ($seconds s)"
