#!/bin/bash
# desktop-route.sh PLAYER ROUTE OUT: plays ROUTE (wait/tap lines, no comments) on the desktop player under Xvfb
# through xdotool, sampling the player's VmRSS; writes peak KB and the first-frame line to OUT.
PLAYER=$1; ROUTE=$2; OUT=$3
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$PLAYER" --verbose > "$OUT.log" 2>&1 &
P=$!
for i in $(seq 1 100); do W=$(xdotool search --name "^ABC Trail$" 2>/dev/null | head -1); [ -n "$W" ] && break; sleep 0.1; done
( peak=0; while kill -0 $P 2>/dev/null; do r=$(awk '/VmRSS/{print $2}' /proc/$P/status 2>/dev/null); [ -n "$r" ] && [ "$r" -gt "$peak" ] && peak=$r && echo $peak > "$OUT.peak"; sleep 0.2; done ) &
S=$!
while read -r cmd a b; do
  case "$cmd" in
    wait) sleep "$a";;
    tap) xdotool mousemove --window "$W" "$a" "$b" click 1;;
  esac
done < "$ROUTE"
sleep 1
kill $P; wait $P 2>/dev/null; sleep 0.5; kill $S 2>/dev/null
echo "peak_kb $(cat $OUT.peak)" > "$OUT"; grep -i "first frame" "$OUT.log" >> "$OUT"
