#!/usr/bin/env bash
# The README's test command. Checks that every C++ file is formatted; builds both presets
# (default and asan) and runs every test with ctest (the monkey among them); builds every target
# of the release preset with Debian's hardening flags, makes the Debian package, checks it
# (lintian, desktop-file-validate, appstreamcli) and tests the installed programs; runs each
# fuzz target for a bounded time (scripts/fuzz.sh: about a minute); last, builds the browser
# version (web preset) and runs its tests in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/format-check.sh
for preset in default asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  # Under the sanitizers a test is run again once when it fails: LeakSanitizer's exit-time
  # tracer now and then crashes while it stops a GL driver's threads ("Tracer caught signal
  # 11"), after the test itself has passed. A real fault fails both runs.
  if [ "$preset" = asan ]; then
    ctest --preset "$preset" --repeat until-pass:2
  else
    ctest --preset "$preset"
  fi
done
scripts/package.sh --all >/dev/null
scripts/test-package.sh
scripts/fuzz.sh
# The browser build, and its tests in headless chromium (they also read the default preset's
# headless runner for node positions).
scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web
(cd tests/web && node --test --test-concurrency=1 game.test.mjs loading.test.mjs serve.test.mjs)
