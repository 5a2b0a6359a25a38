#!/usr/bin/env bash
# Builds both presets (default and asan) and runs every test with ctest, then builds the
# browser version (web preset) and runs its tests in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
# The browser build, and its tests in headless chromium (they also read the default preset's
# headless runner for node positions).
scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web
(cd tests/web && node --test game.test.mjs)
