#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from .clang-format's style.
# Fix with: bash scripts/check-format.sh --fix
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "style: clang-format is missing (Debian package clang-format): run scripts/setup.sh" >&2
  exit 1
fi
# C++ sources alone, by their endings: clang-format takes any other file
# (a CMakeLists.txt) for C++ too, and mangles it.
mapfile -d '' files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
clang-format --dry-run --Werror "${files[@]}"
echo "style: ${#files[@]} files as .clang-format has them"
