#!/usr/bin/env bash
# Sets up, builds and runs every test; then builds the game-logic tests and
# the soak once more with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, and runs them again. Both builds take warnings
# in our own code as errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORBIVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" -DORBIVANE_BENCHMARKS=ON -DORBIVANE_FUZZERS=ON -DORBIVANE_WERROR=ON
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# Sanitizer stage: only the targets it runs, at -O1, so that the soak keeps within its limit (bench/RESULTS-ci.md).
# The tests read the assets of the first stage's game folder, copied, so that
# nothing built here lands beside the game.
sanitize="${ORBIVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
rm -rf "$sanitize/game"
mkdir -p "$sanitize/game"
cp -R "$build/game/." "$sanitize/game/"
cmake -S "$root" -B "$sanitize" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1 -fno-omit-frame-pointer" \
  -DORBIVANE_SANITIZE=address,undefined -DORBIVANE_WERROR=ON >/dev/null
cmake --build "$sanitize" -j"$(nproc)" --target logic_tests soak_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$sanitize" -L '^(logic|soak)$' --output-on-failure -j"$(nproc)"
