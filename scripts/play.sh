#!/usr/bin/env bash
# Builds the game and starts it: in a window when the desktop player is built and a display
# is available, otherwise the headless runner plays its demo script and prints the log.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
bin=build/default
if [ -x "$bin/platform/desktop/abc-trail" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/platform/desktop/abc-trail" "$@"
fi
echo "No display (or no desktop player): playing the headless demo." >&2
exec "$bin/platform/headless/abc-trail-headless" --script platform/headless/demo.txt "$@"
