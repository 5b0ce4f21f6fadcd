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
# judged here, not in the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-release
JOBS=${JOBS:-$(nproc)}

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

echo "=== the generated novel"
"$BUILD/bench/typeset_book_stages" write "$WORK"

echo
echo "=== stages, one core"
"${ONE_CORE[@]}" "$BUILD/bench/typeset_book_stages" pdf "$WORK" "$RESOURCES"
"${ONE_CORE[@]}" "$BUILD/bench/typeset_book_stages" preview "$WORK" "$RESOURCES" 96

echo
echo "=== stages, every core (paragraphs set and pages drawn on one thread per core)"
"$BUILD/bench/typeset_book_stages" pdf "$WORK" "$RESOURCES"
"$BUILD/bench/typeset_book_stages" preview "$WORK" "$RESOURCES" 96

echo
echo "=== whole jobs through quillmere-typeset, one core"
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
awk -v a="$pdf" -v c="$pdf_all" -v b="$tex" 'BEGIN {
  if (b > 0) printf "PDF job / pdfTeX pass: %.2f on one core, %.2f on every core\n", a / b, c / b }'

echo
echo "=== engine benchmarks, one core"
"${ONE_CORE[@]}" "$BUILD/bench/typeset_linebreak_bench"
"${ONE_CORE[@]}" "$BUILD/bench/typeset_book_bench"

echo
echo "=== interface data layer"
npm run bench

echo
echo "=== Print Formatting in the real program (150,000 words)"
# Needs the test build with the WebDriver hook (cmake -B build -DQUILL_AUTOMATION=ON).
if [[ -x build/quillmere ]] && grep -q webkit_web_context_set_automation_allowed build/quillmere; then
  scripts/with-xvfb.sh node e2e/desktop/printBench.mjs build
else
  echo "skipped: no automation build in build/"
fi
