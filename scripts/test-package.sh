#!/usr/bin/env bash
# Tests the Debian package as a family would get it: unpacks it into a scratch root and runs
# the installed programs from outside the source tree, with no --assets: the headless runner on
# the installed demo, and the desktop player under Xvfb for a screenshot. Also checks that no
# path of this tree is inside the programs, the window's class matches the desktop entry, and
# every icon size is there.   Usage: scripts/test-package.sh [DEB]   (default: the one built)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
deb=${1:-$(ls build/release/package/*.deb)}
deb=$(readlink -f "$deb")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "test-package: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$scratch/root"
games=$scratch/root/usr/games
share=$scratch/root/usr/share
cd "$scratch"

# The version the package says, from the project's one version.
version=$(dpkg-deb -f "$deb" Version)
[ "$("$games/abc-trail" --version)" = "abc-trail $version" ] || fail "abc-trail --version is not $version"
[ "$("$games/abc-trail-headless" --version)" = "abc-trail-headless $version" ] ||
  fail "abc-trail-headless --version is not $version"

# No build or source path in the programs (their asset lookup is relative to themselves), nor
# in any other file of the package.
leaks=$(grep -rlF "$src" "$scratch/root" || true)
[ -z "$leaks" ] || fail "files holding a path of the source tree: $leaks"
for bin in "$games"/*; do
  if strings -a "$bin" | grep -F -e "$src" >/dev/null; then
    fail "$(basename "$bin") holds a path of the source tree: $(strings -a "$bin" | grep -F "$src" | head -3)"
  fi
  if readelf -d "$bin" | grep -q -e RPATH -e RUNPATH; then fail "$(basename "$bin") has an RPATH"; fi
  # Debian's hardening reached the programs: PIE, full relro. (Fortified calls are lintian's
  # check: it reports any call that could have been fortified and was not.)
  readelf -h "$bin" | grep -q "Type: *DYN" || fail "$(basename "$bin") is not position-independent"
  readelf -l "$bin" | grep -q GNU_RELRO || fail "$(basename "$bin") has no relro"
  readelf -d "$bin" | grep -q BIND_NOW || fail "$(basename "$bin") is not bound now"
done

# The headless runner plays the demo with the installed pack: every file found.
"$games/abc-trail-headless" --log headless.jsonl --script "$share/abc-trail/demo.txt" >/dev/null 2>headless.err ||
  fail "the installed headless runner failed: $(cat headless.err)"
grep -q '"kind":"scene","name":"Learn_Part2_Trace"' headless.jsonl || fail "the demo did not reach tracing"
grep -q '"kind":"effect","file":"Alphabet_1.mp3"' headless.jsonl || fail "the demo's letter card did not speak"
if grep -q '"kind":"warning"' headless.jsonl; then fail "warnings: $(grep '"kind":"warning"' headless.jsonl | head -3)"; fi

# The desktop player under Xvfb (SDL's silent audio driver): a screenshot of the menu, no
# missing asset, and the window's class is the desktop entry's StartupWMClass (so the dock
# shows the icon).
wmclass=$(sed -n 's/^StartupWMClass=//p' "$share"/applications/*.desktop)
cat >player.sh <<SH
#!/bin/sh
"$games/abc-trail" --log player.jsonl --screenshot menu.png --at 3 >player.out 2>&1 &
pid=\$!
window=\$(timeout 60 xdotool search --sync --onlyvisible --name '^ABC Trail\$' | head -1)
xprop -id "\$window" WM_CLASS >wmclass.txt
wait \$pid
SH
chmod +x player.sh
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" ./player.sh ||
  fail "the installed player failed: $(cat player.out 2>/dev/null)"
file menu.png | grep -q "PNG image data, 1136 x 640" || fail "no 1136x640 screenshot: $(file menu.png)"
if grep -q '"kind":"warning"' player.jsonl; then fail "player warnings: $(grep '"kind":"warning"' player.jsonl | head -3)"; fi
grep -q "\"$wmclass\", \"$wmclass\"" wmclass.txt || fail "window class $(cat wmclass.txt), desktop entry says $wmclass"

# The menu's icon at every size the theme wants.
icon=$(sed -n 's/^Icon=//p' "$share"/applications/*.desktop)
for size in 48x48 128x128 256x256 512x512; do
  file "$share/icons/hicolor/$size/apps/$icon.png" | grep -q "PNG image data, ${size/x/ x }" ||
    fail "no $size icon"
done
[ -s "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
cp menu.png "$src/build/release/package/installed-menu.png"
echo "test-package: the installed package plays (version $version, screenshot build/release/package/installed-menu.png)"
