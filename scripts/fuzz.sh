#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, address and undefined sanitizers) and runs
# each for SECONDS (default 12), seeded with the asset pack's real files. Fails on the first
# crash, leak, sanitizer report or hang; the input that caused it is kept in build/fuzz/crashes/.
#   scripts/fuzz.sh              the bounded run of the test command (about a minute in all)
#   scripts/fuzz.sh 1800         a soak: half an hour per target
#   scripts/fuzz.sh 1800 font    one target only
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-12}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script settings particle font picture)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

work=build/fuzz/run
mkdir -p "$work" build/fuzz/crashes
seed() {  # seed TARGET FILES...: a seed folder holding copies of the files
  local target=$1 dir="$work/seeds-$1"
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$@" "$dir/"
  # Inputs that once crashed a target are always run again first.
  if [ -d "fuzz/regressions/$target" ]; then cp "fuzz/regressions/$target"/* "$dir/"; fi
}
for t in "${targets[@]}"; do
  case $t in
    script) seed script platform/headless/demo.txt fuzz/seeds/script/* ;;
    settings) seed settings fuzz/seeds/settings/* ;;
    particle) seed particle assets/*.plist ;;
    font) seed font assets/*.ttf ;;
    picture) seed picture assets/*.png assets/*.jpg ;;
    *) echo "unknown fuzz target $t (script, settings, particle, font, picture)" >&2; exit 2 ;;
  esac
done

status=0
for t in "${targets[@]}"; do
  corpus="$work/corpus-$t"  # what the fuzzer learns is kept between runs
  mkdir -p "$corpus"
  echo "fuzzing $t for ${seconds}s" >&2
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build/fuzz/fuzz/${t}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t-" \
      "$corpus" "$work/seeds-$t" >"$work/$t.log" 2>&1; then
    echo "fuzzer $t failed; its log: $work/$t.log" >&2
    tail -40 "$work/$t.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$t.log" | sed "s/^/  $t /" >&2
  fi
done
exit $status
