#!/bin/sh
# Runs the asset pipeline's tracing steps (the capitals' and the new sets' pictures, the
# digits' voices, both stroke tables) in a copy of tools/assetgen, and compares what they
# write with the committed pack and tables. Skips (77) where the pipeline's Python modules or
# voice are not installed.
set -eu
ROOT=$1
PY=/usr/bin/python3
$PY -c 'import PIL, cairo, numpy' 2>/dev/null || { echo "skipped: no python3-pil/cairo/numpy"; exit 77; }
command -v text2wave >/dev/null 2>&1 || { echo "skipped: no festival"; exit 77; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$TMP/tools" "$TMP/game/tracing"
cp -r "$ROOT/tools/assetgen" "$TMP/tools/"
rm -rf "$TMP/tools/assetgen/node_modules"
$PY "$TMP/tools/assetgen/gen.py" "$TMP/out" letters symbols paths >/dev/null
status=0
for f in "$TMP"/out/*; do
  name=$(basename "$f")
  cmp -s "$f" "$ROOT/assets/$name" || { echo "differs from the pack: $name"; status=1; }
done
for t in LetterPathTable.cpp SymbolPathTable.cpp; do
  cmp -s "$TMP/game/tracing/$t" "$ROOT/game/tracing/$t" || { echo "differs: game/tracing/$t"; status=1; }
done
[ $status -eq 0 ] && echo "$(ls "$TMP/out" | wc -l) files and both tables as committed"
exit $status
