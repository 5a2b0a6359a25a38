#!/usr/bin/env bash
# Makes the Debian package: builds the release preset with Debian's hardening flags
# (dpkg-buildflags), packages it with CPack and checks the result with lintian,
# desktop-file-validate and appstreamcli. Prints the .deb's path on its last line.
#   scripts/package.sh          build only what the package holds (the two programs)
#   scripts/package.sh --all    build every target of the release preset (tests, benchmarks) too
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
all=false
[ "${1:-}" = "--all" ] && all=true
scripts/setup.sh

# The flags a Debian package build uses: fortify, stack protector, relro and bindnow,
# -Werror=format-security (PIE is the compiler's default). The source path is mapped away.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
cmake --preset release -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 4 ] && jobs=4
if $all; then
  cmake --build --preset release -j"$jobs"
else
  cmake --build --preset release -j"$jobs" --target abc-trail abc-trail-headless abc_install_files
fi

# The release preset installs without building everything first (the tests are not packaged).
out=build/release/package
rm -rf "$out" && mkdir -p "$out"
(cd build/release && cpack -G DEB -B "$root/$out" >/dev/null)
deb=$(ls "$out"/*.deb)

# Checks: lintian (errors fail; warnings are listed and must be explained in the README),
# the desktop entry and the AppStream metainfo.
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
dpkg-deb -x "$deb" "$check"
desktop-file-validate "$check"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$check"/usr/share/metainfo/*.metainfo.xml >&2
lintian_out=$(lintian --fail-on error "$deb") || {
  echo "$lintian_out" >&2
  echo "package.sh: lintian found errors in $deb" >&2
  exit 1
}
[ -n "$lintian_out" ] && echo "$lintian_out" >&2
echo "$deb"
