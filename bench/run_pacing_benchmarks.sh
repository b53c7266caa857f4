#!/usr/bin/env bash
# CPU use and frame rate of the game in the menu, in a game and paused, against
# the game of an earlier commit, for each renderer in a window on a virtual X
# display; writes bench/RESULTS-pacing.md.
# Usage: bench/run_pacing_benchmarks.sh [build folder] --before REV [--seconds s] [--rounds n] [renderer...]
# REV (a commit, e.g. main before the change) is built in <build folder>/pacing-before/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORBIVANE_BUILD_DIR:-$root/build}"
if [ $# -gt 0 ] && [ -d "$1" ]; then
  build="$(cd "$1" && pwd)"
  shift
fi
before=""
args=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--before" ] && [ $# -gt 1 ]; then
    before="$2"
    shift 2
  else
    args+=("$1")
    shift
  fi
done
if [ -z "$before" ]; then
  echo "usage: $0 [build folder] --before REV [options] [renderer...]" >&2
  exit 2
fi
commit="$(git -C "$root" rev-parse --verify "$before^{commit}")"
other="$build/pacing-before"
if [ "$(cat "$other/commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$other"
  mkdir -p "$other/src"
  git -C "$root" archive "$commit" | tar -x -C "$other/src"
  cmake -S "$other/src" -B "$other/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  echo "$commit" >"$other/commit"
fi
cmake --build "$other/build" --target orbivane -j"$(nproc)" >/dev/null
cmake --build "$build" --target orbivane -j"$(nproc)" >/dev/null
# Debian's python3, which has python3-xlib (scripts/packages/display.txt).
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"
exec "$python" -E -s "$root/bench/pacing_benchmarks.py" --build "$build" --before "$other/build" \
  --before-commit "$(git -C "$root" rev-parse --short "$commit")" --results "$root/bench/RESULTS-pacing.md" \
  ${args[@]+"${args[@]}"}
