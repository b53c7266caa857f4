#!/usr/bin/env bash
# Frame rates of the game against the bare engine, and the game's start-up
# time, for each renderer in a window on a virtual X display; prints a table.
# Usage: bench/run_display_benchmarks.sh [build folder] [--frames n] [--rounds n] [renderer...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORBIVANE_BUILD_DIR:-$root/build}"
if [ $# -gt 0 ] && [ -d "$1" ]; then
  build="$(cd "$1" && pwd)"
  shift
fi
cmake --build "$build" --target orbivane display_bench display_floor start_floor -j"$(nproc)" >/dev/null
# Debian's python3, which has python3-xlib (scripts/packages/display.txt).
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"
exec "$python" -E -s "$root/bench/display_benchmarks.py" --build "$build" "$@"
