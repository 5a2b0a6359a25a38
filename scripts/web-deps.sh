#!/usr/bin/env bash
# Fetches the sources of the libraries that the browser build compiles itself, from Debian's
# source packages, into build/web-deps (never committed). Uses the project's own deb-src entry
# (scripts/apt/debian-src.sources) through apt-get's options, so the system's apt sources and
# package lists stay as they are. Does nothing when the sources are already there.
#
# pugixml, and FreeType, zlib, libpng and libjpeg-turbo for an engine that reads its font and
# decodes its pictures with them; platform/web/third_party/CMakeLists.txt builds each one.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=build/web-deps
sources=(pugixml freetype zlib libpng1.6 libjpeg-turbo)

missing=()
for s in "${sources[@]}"; do
  compgen -G "$deps/$s-[0-9]*/" >/dev/null || missing+=("$s")
done
[ ${#missing[@]} -eq 0 ] && exit 0

mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial"
apt_opts=(
  -o "Dir::Etc::SourceList=$PWD/scripts/apt/debian-src.sources"
  -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$PWD/$deps/apt/lists"
  -o "Dir::Cache=$PWD/$deps/apt/cache"
  -o APT::Sandbox::User=root
)
echo "Fetching Debian sources: ${missing[*]}" >&2
apt-get "${apt_opts[@]}" -q update >/dev/null
(cd "$deps" && apt-get "${apt_opts[@]}" -q source "${missing[@]}" >/dev/null 2>&1) || {
  echo "web-deps: apt-get source ${missing[*]} failed (needs dpkg-dev and the network)" >&2
  exit 1
}
