#include "pdf_text.hpp"

#include <cmath>
#include <limits>

#include "typeset/punctuation.hpp"

namespace typeset::pdf::text {

namespace {

bool char_boundary(std::string_view s, std::size_t offset) {
  return offset == s.size() ||
         (offset < s.size() && (static_cast<unsigned char>(s[offset]) & 0xC0) != 0x80);
}

// Fills out.clusters and out.cluster_of from out.starts and out.keep.
void make_clusters(Run& out, std::string_view text) {
  const std::vector<std::size_t>& starts = out.starts;
  const std::size_t n = starts.size();
  out.group.assign(n, 0);

  bool forward = true;
  bool backward = true;
  bool on_boundaries = true;
  for (std::size_t i = 0; i < n; ++i) {
    on_boundaries = on_boundaries && char_boundary(text, starts[i]);
    if (i > 0) {
      forward = forward && starts[i] >= starts[i - 1];
      backward = backward && starts[i] <= starts[i - 1];
    }
  }
  if (!on_boundaries || (!forward && !backward)) {
    out.clusters.push_back({0, text.size(), out.glyphs.size()});
  } else {
    // Text order: the glyph order, reversed for right-to-left runs.
    const auto order = [&](std::size_t k) { return forward ? k : n - 1 - k; };
    for (std::size_t k = 0; k < n;) {
      const std::size_t start = starts[order(k)];
      std::size_t kept = 0;
      std::size_t j = k;
      for (; j < n && starts[order(j)] == start; ++j) kept += out.keep[order(j)];
      const std::size_t end = j < n ? starts[order(j)] : text.size();
      if (kept > 0) {
        // The first cluster also takes the text before it; the one before
        // this already reaches `start`.
        out.clusters.push_back({out.clusters.empty() ? 0 : start, end, kept});
        for (std::size_t m = k; m < j; ++m) out.group[order(m)] = out.clusters.size() - 1;
      } else if (!out.clusters.empty()) {
        out.clusters.back().end = end;
      }
      k = j;
    }
  }
  out.cluster_of.clear();
  for (std::size_t i = 0; i < n; ++i) {
    if (out.keep[i]) out.cluster_of.push_back(out.group[i]);
  }
}

}  // namespace

bool drawable(double v) { return std::isfinite(v) && std::fabs(v) < coordinate_limit; }

std::string clean_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    // Malformed bytes decode one at a time as U+FFFD.
    const punctuation::Decoded d = punctuation::decode(s, i);
    if (d.c != 0) punctuation::append_utf8(out, d.c);
    i += d.length;
  }
  return out;
}

void read_run(Run& out, const Placed& run, std::size_t glyph_count) {
  out.glyphs.clear();
  out.xs.clear();
  out.clusters.clear();
  out.cluster_of.clear();
  out.with_text = false;
  const std::size_t n = drawn_glyphs(run);
  const double x = as_float(run.x);
  out.y = as_float(run.y);
  if (!drawable(x) || !drawable(out.y)) return;

  out.keep.assign(n, 0);
  double pen = x;
  for (std::size_t i = 0; i < n; ++i) {
    out.keep[i] = run.glyphs[i] < glyph_count && drawable(pen) ? 1 : 0;
    if (out.keep[i]) {
      out.glyphs.push_back(run.glyphs[i]);
      out.xs.push_back(pen);
    }
    pen += run.advances[i];
  }
  if (out.glyphs.empty()) return;

  const std::string_view text = run.text;
  if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !punctuation::valid_utf8(text)) {
    return;  // drawn without text
  }
  out.with_text = true;
  out.starts.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A start past the end of the text is not a character: the whole run
    // then becomes one cluster.
    out.starts[i] = i < run.clusters.size() ? run.clusters[i] : 0;
    if (out.starts[i] > text.size()) out.starts[i] = text.size() + 1;
  }
  make_clusters(out, text);
}

}  // namespace typeset::pdf::text
