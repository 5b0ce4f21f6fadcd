#!/usr/bin/env bash
# Fuzzes the document and print-style readers with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, for a short fixed time
# each (FUZZ_SECONDS, 20 by default; run longer by hand, e.g.
# FUZZ_SECONDS=3600 scripts/fuzz.sh). Any crash, leak, sanitizer report or
# input slower than 10 s fails the run; the input is left in build-fuzz/.
#
# The seed corpora in typeset/fuzz/corpus are only read: new inputs go to a
# scratch folder, so a short run never changes the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${FUZZ_SECONDS:-20}
BUILD=build-fuzz

cmake --preset fuzz >/dev/null
cmake --build "$BUILD" --target typeset_doc_fuzz typeset_print_style_fuzz -j "$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for target in doc print_style; do
  echo "--- fuzzing the $target reader for ${SECONDS_EACH} s"
  mkdir -p "$scratch/$target"
  log="$scratch/$target.log"
  if ! "$BUILD/typeset_${target}_fuzz" \
      -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -dict=typeset/fuzz/json.dict -artifact_prefix="$BUILD/${target}-" -print_final_stats=1 \
      "$scratch/$target" "typeset/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "the $target reader fuzz target failed; the input is in $BUILD/" >&2
    exit 1
  fi
  grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$log"
done
