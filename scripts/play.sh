#!/usr/bin/env bash
# Sets up, builds and starts the game; arguments go to the game (width height w|f).
# Only the game, its assets and the archetype tool are built; the test command
# builds everything else.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" --target orbivane orbivane-archetypes
cd "${ORBIVANE_BUILD_DIR:-$root/build}/game"
exec ./orbivane "$@"
