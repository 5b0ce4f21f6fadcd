#!/usr/bin/env bash
# `make bench`: the engine on a generated 100,000-word novel, and the
# interface's data-layer benchmarks.
#
# Builds the release preset (build-release, QUILL_BENCH=ON), then on one core
# (taskset -c 0):
#   1. the novel set to PDF and to a full 96-ppi preview, stage by stage:
#      seconds per stage, pages per second and the peak memory of each job;
#   2. both whole jobs through quillmere-typeset, with wall time and peak
#      memory;
#   3. the PDF job against one pdfTeX pass over the same novel (LaTeX is
#      installed here for that, never for the tests), as a ratio;
#   4. the Google Benchmarks of typeset/bench (line breaking, whole jobs);
# then `npm run bench`, and Print Formatting in the real program (the
# automation build in build/). Figures are printed, never checked: speed is
# judged here, not in the tests. The machine may be shared, so every section
# prints the load average it ran under, and the key figures (the every-core
# preview and the pdfTeX comparison) are taken ROUNDS times (3 unless set),
# each run printed and the median given.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-release
JOBS=${JOBS:-$(nproc)}
ROUNDS=${ROUNDS:-3}

cmake --preset release >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target quillmere-typeset typeset_book_stages \
  typeset_book_bench typeset_linebreak_bench print_fonts print_ornaments

RESOURCES=$PWD/$BUILD/resources/print
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

ONE_CORE=()
if command -v taskset >/dev/null; then ONE_CORE=(taskset -c 0); fi

# Wall time and peak resident memory of one command, from GNU time when it
# is there.
measure() {
  local label=$1; shift
  if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f "$label: %e s wall, %M KB peak" "${ONE_CORE[@]}" "$@" >/dev/null
  else
    local start end
    start=$(date +%s%N)
    "${ONE_CORE[@]}" "$@" >/dev/null
    end=$(date +%s%N)
    echo "$label: $(( (end - start) / 1000000 )) ms wall"
  fi
}

# The load average over the last minute, to read the figures beside.
load() { echo "(load average: $(cut -d' ' -f1-3 /proc/loadavg))"; }

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
  print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "=== the generated novel"
"$BUILD/bench/typeset_book_stages" write "$WORK"

echo
echo "=== stages, one core"
load
"${ONE_CORE[@]}" "$BUILD/bench/typeset_book_stages" pdf "$WORK" "$RESOURCES"
"${ONE_CORE[@]}" "$BUILD/bench/typeset_book_stages" preview "$WORK" "$RESOURCES" 96

echo
echo "=== stages, every core (paragraphs set and pages drawn on one thread per core)"
load
"$BUILD/bench/typeset_book_stages" pdf "$WORK" "$RESOURCES"
rates=()
firsts=()
finals=()
for ((round = 1; round <= ROUNDS; round++)); do
  load
  report=$("$BUILD/bench/typeset_book_stages" preview "$WORK" "$RESOURCES" 96)
  echo "$report"
  rates+=("$(awk '$1 == "drawing" { print $2 }' <<<"$report")")
  firsts+=("$(awk '$1 == "first" && $2 == "page" { print $3 * 1000 }' <<<"$report")")
  finals+=("$(awk '$1 == "first" && $2 == "final" { print $4 * 1000 }' <<<"$report")")
done
echo "preview, every core, median of $ROUNDS: $(median "${rates[@]}") pages/s after layout," \
  "first page $(median "${firsts[@]}") ms after the call," \
  "first page of the final setting $(median "${finals[@]}") ms"

echo
echo "=== whole jobs through quillmere-typeset, one core"
load
mkdir -p "$WORK/tool-pages"
measure "PDF" "$BUILD/quillmere-typeset" render "$WORK/novel.json" "$WORK/style.json" \
  --resources "$RESOURCES" --out "$WORK/novel.pdf"
measure "preview at 96 ppi" "$BUILD/quillmere-typeset" preview "$WORK/novel.json" \
  "$WORK/style.json" --resources "$RESOURCES" --ppi 96 --dir "$WORK/tool-pages"
echo "pages: $(find "$WORK/tool-pages" -name 'page-*.png' | wc -l)"

echo
echo "=== against one pdfTeX pass over the same novel"
# The comparison's own set-up: LaTeX and the Times faces, for the benchmark
# only (the tests never need them).
if ! command -v pdflatex >/dev/null || ! kpsewhich mathptmx.sty >/dev/null 2>&1; then
  SUDO=()
  if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
    install -y --no-install-recommends texlive-latex-base texlive-fonts-recommended >/dev/null
fi
node typeset/bench/novel_tex.mjs "$WORK/novel.json" "$WORK/novel.tex"
# Wall seconds of one run of a command, output dropped.
seconds() {
  local start end
  start=$(date +%s%N)
  "${ONE_CORE[@]}" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}
# A first pass writes the .aux and .toc, so the timed pass is a full one.
(cd "$WORK" && pdflatex -interaction=batchmode novel.tex >/dev/null 2>&1 || true)
# Each round times the three runs back to back, so they share one load.
ratios_one=()
ratios_all=()
for ((round = 1; round <= ROUNDS; round++)); do
  load
  tex=$(cd "$WORK" && seconds pdflatex -interaction=batchmode novel.tex)
  pdf=$(seconds "$BUILD/quillmere-typeset" render "$WORK/novel.json" "$WORK/style.json" \
    --resources "$RESOURCES" --out "$WORK/novel.pdf")
  ONE_CORE_SAVED=("${ONE_CORE[@]}")
  ONE_CORE=()
  pdf_all=$(seconds "$BUILD/quillmere-typeset" render "$WORK/novel.json" "$WORK/style.json" \
    --resources "$RESOURCES" --out "$WORK/novel.pdf")
  ONE_CORE=("${ONE_CORE_SAVED[@]}")
  echo "pdfTeX pass, one core:   $tex s"
  echo "PDF job, one core:       $pdf s"
  echo "PDF job, every core:     $pdf_all s"
  ratios_one+=("$(awk -v a="$pdf" -v b="$tex" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')")
  ratios_all+=("$(awk -v a="$pdf_all" -v b="$tex" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')")
  echo "PDF job / pdfTeX pass: ${ratios_one[-1]} on one core, ${ratios_all[-1]} on every core"
done
echo "PDF job / pdfTeX pass, median of $ROUNDS: $(median "${ratios_one[@]}") on one core," \
  "$(median "${ratios_all[@]}") on every core"

echo
echo "=== engine benchmarks, one core"
load
"${ONE_CORE[@]}" "$BUILD/bench/typeset_linebreak_bench"
"${ONE_CORE[@]}" "$BUILD/bench/typeset_book_bench"

echo
echo "=== interface data layer"
npm run bench

echo
echo "=== the ebook formatter in Chromium (150,000 words)"
node e2e/browser/formattingBench.mjs

echo
echo "=== Outline and Corkboard in Chromium (300 scenes)"
node e2e/bench/planningViews.mjs

# The real program's figures need the test build with the WebDriver hook
# (make build, or cmake -B build -DQUILL_AUTOMATION=ON).
if [[ -x build/quillmere ]] && grep -q webkit_web_context_set_automation_allowed build/quillmere; then
  echo
  echo "=== start-up and store actions in the real program (300 scenes, 150,000 words)"
  load
  scripts/with-xvfb.sh node e2e/desktop/startupBench.mjs build
  echo
  echo "=== opening a large project in the real program (50,000 and 2,000 scenes)"
  load
  scripts/with-xvfb.sh node e2e/desktop/largeProjectBench.mjs build
  echo
  echo "=== the editor in the real program (20,000-word scene, 300 entries)"
  load
  scripts/with-xvfb.sh node e2e/desktop/editorBench.mjs build
  echo
  echo "=== Print Formatting in the real program (150,000 words)"
  load
  scripts/with-xvfb.sh node e2e/desktop/printBench.mjs build
  echo
  echo "=== spelling and search in the real program (150,000 words)"
  load
  scripts/with-xvfb.sh node e2e/desktop/findingBench.mjs build
  echo
  echo "=== SVG drawings at their size bound in the real program (1 MB)"
  load
  scripts/with-xvfb.sh node e2e/desktop/drawingBench.mjs build
else
  echo "skipped the real program's figures: no automation build in build/"
fi
