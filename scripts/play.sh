#!/usr/bin/env bash
# Builds the game and starts it: in a window when the desktop player is built and a display
# is available, otherwise the headless runner plays its demo script and prints the log.
# The first run says what it does (setting up, building with a progress figure, how long that
# takes); later runs only rebuild what changed, quietly. JOBS=N sets the build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default
log=$bin/play-build.log
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
first=false
if [ ! -f "$bin/CMakeCache.txt" ] || [ ! -x "$bin/platform/headless/abc-trail-headless" ]; then
  first=true
fi
say() { if $first; then echo "$*" >&2; fi; }

say "ABC Trail: first run. Checking the Debian packages the game needs..."
scripts/setup.sh

# The programs alone (no tests or benchmarks): about 130 s of processor time on one x86-64 core
# (measured), shared by the jobs, plus about 30 s of configuring, linking and steps that wait
# for each other.
cpu_seconds=130
serial_seconds=30
if $first; then
  estimate=$((serial_seconds + (cpu_seconds + jobs - 1) / jobs))
  if [ "$estimate" -ge 90 ]; then
    estimate_text="about $(((estimate + 30) / 60)) minutes"
  else
    estimate_text="about $estimate seconds"
  fi
  echo "Building the game with $jobs parallel jobs: $estimate_text (only this once)." >&2
fi
mkdir -p "$bin"
started=$(date +%s)
status=0
{
  [ -f "$bin/CMakeCache.txt" ] || cmake --preset default
  targets=(--target abc-trail-headless)
  if pkg-config --exists sdl2 SDL2_mixer 2>/dev/null; then targets+=(abc-trail); fi
  cmake --build --preset default -j"$jobs" "${targets[@]}"
} >"$log" 2>&1 &
build_pid=$!
if $first; then
  # The build's own progress figure ("[ 42%]" from make, "[12/80]" from ninja), on one line.
  last=""
  shown=0
  while kill -0 "$build_pid" 2>/dev/null; do
    figure=$(grep -oE '^\[ *[0-9]+%\]|^\[[0-9]+/[0-9]+\]' "$log" 2>/dev/null | tail -1 || true)
    case "$figure" in
      *%*) percent=$(echo "$figure" | tr -dc '0-9') ;;
      */*) done_steps=${figure#[}; total=${done_steps#*/}; total=${total%]}; done_steps=${done_steps%/*}
           percent=$((100 * done_steps / total)) ;;
      *) percent=0 ;;
    esac
    # Each target counts afresh; show the furthest figure so far.
    [ "$percent" -gt "$shown" ] && shown=$percent
    percent=$shown
    elapsed=$(($(date +%s) - started))
    line="Building: ${percent}% ($((elapsed / 60)) min $((elapsed % 60)) s)"
    if [ "$line" != "$last" ]; then
      if [ -t 2 ]; then printf '\r%s ' "$line" >&2; elif [ $((elapsed % 15)) -eq 0 ]; then echo "$line" >&2; fi
      last=$line
    fi
    sleep 1
  done
  [ -t 2 ] && echo >&2
fi
wait "$build_pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "The build failed; the last lines of $log:" >&2
  tail -n 30 "$log" >&2
  exit "$status"
fi
elapsed=$(($(date +%s) - started))
say "Built in $((elapsed / 60)) min $((elapsed % 60)) s. Starting the game; later runs start at once."

if [ -x "$bin/platform/desktop/abc-trail" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/platform/desktop/abc-trail" "$@"
fi
echo "No display (or no desktop player): playing the headless demo." >&2
exec "$bin/platform/headless/abc-trail-headless" --script platform/headless/demo.txt "$@"
