#!/usr/bin/env bash
# Builds the browser version (the `web` preset) and serves it on 127.0.0.1 until stopped.
# Usage: scripts/web.sh [--port N]     (port 8000 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port=$2
      shift 2
      ;;
    --port=*) port=${1#--port=}; shift ;;
    -h|--help) echo "usage: scripts/web.sh [--port N]"; exit 0 ;;
    *) echo "web.sh: unknown option $1 (usage: scripts/web.sh [--port N])" >&2; exit 2 ;;
  esac
done
case "$port" in
  ''|*[!0-9]*) echo "web.sh: the port must be a number, not '$port'" >&2; exit 2 ;;
esac
if [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: the port must be between 1 and 65535, not $port" >&2
  exit 2
fi

scripts/setup.sh
scripts/web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web
exec node platform/web/serve.mjs build/web/site "$port"
