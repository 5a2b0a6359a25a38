#!/usr/bin/env bash
# Takes the README's screenshots with the real player on a virtual display: the menu, a
# learning card, a letter half traced, the completion card, and the "watch me" finger gliding
# along the first stroke of A and of K. The pointer follows the
# headless demo script (platform/headless/demo.txt), turned into xdotool moves.
#   docs/screenshots/capture.sh [BUILD_DIR]     (default build/default)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
player=$build/platform/desktop/abc-trail
out=docs/screenshots
[ -x "$player" ] || { echo "no player at $player: build the abc-trail target first" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "needs Xvfb and xdotool (Debian packages xvfb, xdotool)" >&2; exit 1; }

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display") LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME=$work/config

# The demo's commands up to line $1 (all when empty) as one xdotool command chain.
demo_moves() {
  local limit=${1:-100000}
  awk -v limit="$limit" -v w="$2" 'NR > limit { exit }
    $1 == "wait" { printf "sleep %s ", $2 }
    $1 == "tap"  { printf "mousemove --window %s %s %s click 1 ", w, $2, $3 }
    $1 == "down" { printf "mousemove --window %s %s %s mousedown 1 ", w, $2, $3 }
    $1 == "move" { printf "mousemove --window %s %s %s ", w, $2, $3 }
    $1 == "up"   { printf "mousemove --window %s %s %s mouseup 1 ", w, $2, $3 }' \
    platform/headless/demo.txt
}

# shot NAME SECONDS [xdotool chain...]: starts the player, plays the chain, waits for the shot.
shot() {
  local name=$1 at=$2
  shift 2
  "$player" --screenshot "$out/$name.png" --at "$at" &
  local pid=$!
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --name '^ABC Trail$' 2>/dev/null | head -1) && [ -n "$w" ] && break
    sleep 0.1
  done
  [ -n "$w" ] || { echo "no window for $name" >&2; kill $pid; return 1; }
  if [ $# -gt 0 ]; then
    # shellcheck disable=SC2046
    xdotool $(echo "$@" | sed "s/WINDOW/$w/g")
  fi
  wait $pid
  echo "$out/$name.png"
}

shot menu 3
shot learning 6 sleep 2.5 mousemove --window WINDOW 799 440 click 1
# Both legs of the A (the demo up to the end of its second stroke), then the picture.
legs=$(grep -n '^up' platform/headless/demo.txt | sed -n 2p | cut -d: -f1)
shot tracing 7 "$(demo_moves "$legs" WINDOW)"
shot card 16 "$(demo_moves "" WINDOW)"
# The finger part-way along the first stroke: A as the board opens, K picked on page 2.
shot watch_me_A 3.2 sleep 2.0 mousemove --window WINDOW 346 440 click 1
shot watch_me_K 5.4 sleep 2.0 mousemove --window WINDOW 346 440 click 1 sleep 1.5 \
  mousemove --window WINDOW 766 594 click 1 sleep 0.9 mousemove --window WINDOW 590 575 click 1
