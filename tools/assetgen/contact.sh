#!/bin/sh
# Renders the review sheets of the pack: tools/assetgen/contact.sh [ASSET_DIR] [OUTDIR]
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
/usr/bin/python3 "$HERE/contact.py" "${1:-$ROOT/assets}" "${2:-$HERE/contact}"
