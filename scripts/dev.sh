#!/usr/bin/env bash
# The development run: the Vite development server and the development
# build of the program (which loads the interface from that server) started
# together; when either ends, or on Ctrl+C, both are stopped.
#
#   scripts/dev.sh <development build dir>
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-dev}
URL=http://localhost:5173/

if curl -s -o /dev/null "$URL"; then
  echo "dev: something already answers at $URL; stop it first" >&2
  exit 1
fi

# Its own process group, so stopping it also stops the helpers it starts.
setsid npx vite --strictPort &
vite=$!
program=
stop() {
  trap - EXIT INT TERM
  [[ -n $program ]] && kill "$program" 2>/dev/null || true
  kill -- "-$vite" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM

for _ in $(seq 300); do
  curl -s -o /dev/null "$URL" && break
  if ! kill -0 "$vite" 2>/dev/null; then
    echo "dev: the development server did not start" >&2
    exit 1
  fi
  sleep 0.1
done
curl -s -o /dev/null "$URL" || { echo "dev: no answer at $URL" >&2; exit 1; }

"./$BUILD/quillmere" &
program=$!
# Whichever ends first ends the run.
wait -n "$program" "$vite" || true
