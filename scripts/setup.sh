#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ pkg-config
  clang-format      # the format check of the test command (scripts/format-check.sh)
  libstb-dev        # writing screenshots; the tests' own picture reading
  libpng-dev libjpeg-dev  # decoding the PNG and JPEG pictures
  libfreetype-dev   # reading and rasterising the TrueType font
  libpugixml-dev    # particle property lists (XML)
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpg123-dev     # asset tests decode the mp3 files; the player checks each one first
  nlohmann-json3-dev  # tests read the headless dump and log
  libsdl2-dev libsdl2-mixer-dev libgl-dev   # desktop player
  default-jdk-headless  # javac, jni.h and libjvm: the host bridge is tested against a real JVM
  xvfb xauth xdotool x11-utils libgl1-mesa-dri  # desktop tests under a virtual display
  openbox           # desktop tests: a window manager, which grants the player's fullscreen key
  xdg-utils         # the player opens the program's web page with xdg-open (like and more)
  dpkg-dev file     # the Debian package: dpkg-buildflags, dpkg-shlibdeps (CPack)
  lintian desktop-file-utils appstream  # checking the package, its desktop entry and metainfo
  clang-14 libclang-rt-14-dev  # the fuzz targets (libFuzzer, sanitizers): scripts/fuzz.sh
  emscripten        # the browser build (WebAssembly)
  dpkg-dev          # apt-get source: libraries the browser build compiles (scripts/web-deps.sh)
  nodejs npm        # serving the browser build, its tests (puppeteer-core)
  chromium          # the browser the web tests drive, headless
  libcairo2-dev     # the practice sheet's PDF on the desktop
  poppler-utils     # tests read the practice sheet back: pdfinfo, pdftotext, pdftoppm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The base image may carry its own JDK instead of Debian's: accept any javac with jni.h.
if command -v javac >/dev/null 2>&1; then
  jdk_home=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
  if [ -f "$jdk_home/include/jni.h" ]; then
    missing=("${missing[@]/default-jdk-headless}")
  fi
fi
filtered=()
for p in "${missing[@]}"; do [ -n "$p" ] && filtered+=("$p"); done
missing=("${filtered[@]+"${filtered[@]}"}")

# A node and npm from elsewhere (nodesource) serve as well as Debian's.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs}")
  missing=("${missing[@]/npm}")
fi
filtered=()
for p in "${missing[@]}"; do [ -n "$p" ] && filtered+=("$p"); done
missing=("${filtered[@]+"${filtered[@]}"}")

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

# The web tests' node packages, pinned by tests/web/package-lock.json. puppeteer-core never
# downloads a browser: the tests use Debian's chromium.
if [ ! -f tests/web/node_modules/puppeteer-core/package.json ]; then
  echo "Installing the web tests' node packages (npm ci)" >&2
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
