#!/usr/bin/env bash
# Runs the linters and every test suite: native (ctest), interface (Vitest), browser
# (playwright-core against the built interface in Chromium) and desktop
# (the real program under Xvfb, driven through WebKitWebDriver).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
failed=()

run() {
  local name=$1; shift
  echo "=== $name"
  if "$@"; then echo "=== $name: ok"; else echo "=== $name: FAILED"; failed+=("$name"); fi
}

run "linters" scripts/lint.sh
run "native tests" ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
run "interface tests" npx vitest run
run "browser tests" node e2e/browser/run.mjs
run "fuzz (short)" scripts/fuzz.sh
if [[ -f e2e/desktop/run.mjs ]]; then
  run "desktop tests" scripts/with-xvfb.sh node e2e/desktop/run.mjs "$BUILD"
fi

if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all test suites passed"
