#!/usr/bin/env bash
# Runs a command with a virtual X display of its own (CI has no display).
# Xvfb picks a free display number itself and reports it (-displayfd), so
# runs started side by side never race for the same one.
set -euo pipefail
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -rf "$fifo_dir"' EXIT
if ! read -r -t 20 number <"$fifo_dir/display"; then
  echo "with-xvfb: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=:$number "$@"
