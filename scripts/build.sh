#!/usr/bin/env bash
# Configures and builds into build/ (or $ORBIVANE_BUILD_DIR): everything, or
# only the targets named after --target. Other arguments go to the configure step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORBIVANE_BUILD_DIR:-$root/build}"
configure=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--target" ]; then
    shift
    targets=("$@")
    break
  fi
  configure+=("$1")
  shift
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
cmake --build "$build" -j"${ORBIVANE_JOBS:-$(nproc)}" ${targets[@]:+--target "${targets[@]}"}
