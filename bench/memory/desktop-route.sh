#!/bin/bash
# desktop-route.sh PLAYER ROUTE OUT: plays ROUTE (wait/tap lines, no comments) on the desktop player under Xvfb
# through xdotool, sampling the player's memory every 0.2 s (SAMPLE_SECONDS=0.02 catches the spikes of a scene
# switch, which last under 50 ms, at more cost to the machine); writes to OUT the peaks of
# - peak_kb: resident memory (VmRSS), shared library and driver pages included;
# - private_peak_kb: private memory (USS: Private_Clean + Private_Dirty over /proc/PID/smaps), pages no other
#   process maps; a library only this process has loaded (libLLVM of a software GL driver) counts here too;
# - private_own_peak_kb: the private part of the heap and anonymous mappings (malloc arenas, textures of a software
#   driver): the memory the game's own work makes, without any file's pages;
# and the first-frame line. OUT.smaps keeps /proc/PID/smaps at the private peak, OUT.private its private memory by
# mapping, largest first; OUT.own-smaps and OUT.own-private the same at the peak of the heap and anonymous part.
PLAYER=$1; ROUTE=$2; OUT=$3
SAMPLE=${SAMPLE_SECONDS:-0.2}
# awk: skip = this mapping overlaps the one before (a torn read); hex addresses compared by length, then as text.
MAPPINGS='function below(a, b) { return length(a) != length(b) ? length(a) < length(b) : a < b }
  /^[0-9a-f]+-[0-9a-f]+ /{ split($1, r, "-"); skip = below(r[1], end); if (!skip) end = r[2] }'
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$PLAYER" --verbose > "$OUT.log" 2>&1 &
P=$!
for i in $(seq 1 100); do W=$(xdotool search --pid $P 2>/dev/null | head -1); [ -n "$W" ] && break; sleep 0.1; done
rm -f "$OUT.peak" "$OUT.uss" "$OUT.own"
(
  peak=0; upeak=0; opeak=0
  while kill -0 $P 2>/dev/null; do
    r=$(awk '/VmRSS/{print $2}' /proc/$P/status 2>/dev/null)
    [ -n "$r" ] && [ "$r" -gt "$peak" ] && peak=$r && echo $peak > "$OUT.peak"
    # smaps is read a few KB at a time: a mapping made meanwhile can list one twice (the heap
    # counted twice); MAPPINGS skips a mapping that starts below the end of the one before.
    cat /proc/$P/smaps > "$OUT.now" 2>/dev/null
    read -r u o < <(awk "$MAPPINGS"'/^[0-9a-f]+-[0-9a-f]+ /{own=!skip && ($6=="" || $6=="[heap]")}
                         /^Private_(Clean|Dirty):/ && !skip {s+=$2; if (own) t+=$2} END{print s+0, t+0}' "$OUT.now")
    if [ -n "$o" ] && [ "$o" -gt "$opeak" ]; then
      opeak=$o; echo $opeak > "$OUT.own"; cp "$OUT.now" "$OUT.own-smaps"
    fi
    if [ -n "$u" ] && [ "$u" -gt "$upeak" ]; then
      upeak=$u; echo $upeak > "$OUT.uss"; cp "$OUT.now" "$OUT.smaps"
    fi
    sleep "$SAMPLE"
  done
) &
S=$!
while read -r cmd a b; do
  case "$cmd" in
    wait) sleep "$a";;
    tap) xdotool mousemove --window "$W" "$a" "$b" click 1;;
  esac
done < "$ROUTE"
sleep 1
kill $P; wait $P 2>/dev/null; sleep 0.5; kill $S 2>/dev/null
{
  echo "peak_kb $(cat $OUT.peak)"
  echo "private_peak_kb $(cat $OUT.uss)"
  echo "private_own_peak_kb $(cat $OUT.own)"
  grep -i "first frame" "$OUT.log"
} > "$OUT"
rm -f "$OUT.now"
# Private memory by mapping at a peak: [heap], anonymous (malloc arenas, the driver's buffers), files.
byMapping() {
  awk "$MAPPINGS"'/^[0-9a-f]+-[0-9a-f]+ /{name=($6==""?"[anonymous]":$6)} /^Private_(Clean|Dirty):/ && !skip {kb[name]+=$2}
       END{for (n in kb) if (kb[n] >= 256) printf "%8d KB  %s\n", kb[n], n}' "$1" | sort -rn
}
byMapping "$OUT.smaps" > "$OUT.private"
byMapping "$OUT.own-smaps" > "$OUT.own-private"
