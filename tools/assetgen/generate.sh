#!/bin/sh
# Regenerates every file of assets/ from its sources, and the letters' stroke table
# game/tracing/LetterPathTable.cpp. Installs the tools it needs when they are missing (Debian
# packages, the pinned npm package). Running it twice gives byte-identical files.
# Usage: tools/assetgen/generate.sh [OUTDIR]   (default: the repository's assets/)
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT=${1:-$ROOT/assets}
PY=/usr/bin/python3

need_apt=""
for tool in rsvg-convert:librsvg2-bin text2wave:festival sox:sox lame:lame; do
  command -v "${tool%%:*}" >/dev/null 2>&1 || need_apt="$need_apt ${tool#*:}"
done
[ -d /usr/share/festival/voices/us/cmu_us_slt_arctic_hts ] || need_apt="$need_apt festvox-us-slt-hts"
[ -f /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf ] || need_apt="$need_apt fonts-liberation2"
[ -f /usr/share/fonts/truetype/andika/Andika-Bold.ttf ] || need_apt="$need_apt fonts-sil-andika"
$PY -c 'import PIL, cairo, numpy' 2>/dev/null || need_apt="$need_apt python3-pil python3-cairo python3-numpy"
command -v npm >/dev/null 2>&1 || need_apt="$need_apt npm"
if [ -n "$need_apt" ]; then
  echo "assetgen: installing$need_apt"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $need_apt
fi
if [ ! -f "$HERE/node_modules/@iconify-json/fluent-emoji-flat/icons.json" ]; then
  (cd "$HERE" && npm ci --no-audit --no-fund)
fi

mkdir -p "$OUT"
$PY "$HERE/gen.py" "$OUT"
# Drop files that are no longer part of the pack.
for f in "$OUT"/*; do
  name=$(basename "$f")
  case "$name" in MANIFEST|LICENSES.md) continue ;; esac
  grep -qxF "$name" "$OUT/MANIFEST" || { echo "assetgen: removing stale $name"; rm -f "$f"; }
done
echo "assetgen: $(wc -l < "$OUT/MANIFEST") files in $OUT"
