#!/usr/bin/env bash
# Builds the Debian package corvenna_VERSION_ARCH.deb: the program alone
# (no tests), built with Debian's hardening flags, packaged by CPack with
# dependencies from dpkg-shlibdeps, then checked by lintian.
# Usage: [CORVENNA_MAINTAINER="Name <address>"] tools/build-deb.sh [BUILD_DIR]
#   (default: build-deb; the .deb lands there)
set -euo pipefail
CV_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$CV_ROOT/tools/setup.sh"
cv_install_packages "${CV_BUILD_PACKAGES[@]}" "${CV_PACKAGE_PACKAGES[@]}"
dir=${1:-$CV_ROOT/build-deb}

# Debian's flags, all hardening on; CMake reads no CPPFLAGS, so they join
# the compiler flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cv_configure "$dir" -DCMAKE_BUILD_TYPE=None -DCORVENNA_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  ${CORVENNA_MAINTAINER:+-DCORVENNA_MAINTAINER="$CORVENNA_MAINTAINER"}
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$dir" -j"$jobs"
rm -f "$dir"/corvenna_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/corvenna_*.deb)
echo "$deb"
lintian --info --fail-on warning --suppress-tags-from-file "$CV_ROOT/packaging/lintian-explained" "$deb"
