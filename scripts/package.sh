#!/usr/bin/env bash
# Sets up, builds what the package holds and makes the Debian package in
# build-deb/package/ (or $ORBIVANE_BUILD_DIR/package), built as Debian builds
# its packages: the distribution's hardening flags from dpkg-buildflags
# (DEB_BUILD_MAINT_OPTIONS, hardening=+all unless set), the game in
# /usr/games, and every date in it the last commit's (SOURCE_DATE_EPOCH, unless
# set), so that two checkouts of one commit make the same package. Its own
# build folder keeps those flags apart from the play and test commands' build.
# Arguments go to the configure step (-DORBIVANE_PACKAGE_MAINTAINER="Name <address>").
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORBIVANE_BUILD_DIR:-$root/build-deb}"
bash "$root/scripts/setup.sh"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS="${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}"
# dpkg-buildflags maps the folder it runs in out of the debugging data: the source.
flag() { (cd "$root" && dpkg-buildflags --get "$1"); }
cppflags="$(flag CPPFLAGS)"
ORBIVANE_BUILD_DIR="$build" bash "$root/scripts/build.sh" \
  "-DCMAKE_C_FLAGS=$cppflags $(flag CFLAGS)" "-DCMAKE_CXX_FLAGS=$cppflags $(flag CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flag LDFLAGS)" "-DCMAKE_SHARED_LINKER_FLAGS=$(flag LDFLAGS)" \
  -DORBIVANE_GAME_BINDIR=games "$@" --target orbivane orbivane-archetypes orbivane_docs
rm -rf "$build/package"
cpack -G DEB -B "$build/package" --config "$build/CPackConfig.cmake" >/dev/null
rm -rf "$build/package/_CPack_Packages"
ls "$build"/package/orbivane_*.deb
