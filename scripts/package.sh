#!/usr/bin/env bash
# Sets up, builds what the package holds and makes the Debian package in
# build/package/ (or $ORBIVANE_BUILD_DIR/package). Arguments go to the
# configure step (-DORBIVANE_PACKAGE_MAINTAINER="Name <address>").
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORBIVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$@" --target orbivane orbivane-archetypes orbivane_docs
rm -rf "$build/package"
cpack -G DEB -B "$build/package" --config "$build/CPackConfig.cmake" >/dev/null
rm -rf "$build/package/_CPack_Packages"
ls "$build"/package/orbivane_*.deb
