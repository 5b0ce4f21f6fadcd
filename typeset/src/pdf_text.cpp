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

constexpr std::string_view soft_hyphen = "\u00AD";

bool soft_hyphen_at(std::string_view s, std::size_t offset) {
  return offset <= s.size() && s.substr(offset).starts_with(soft_hyphen);
}

// [begin, end) of `s` holds soft hyphens and nothing else.
bool only_soft_hyphens(std::string_view s, std::size_t begin, std::size_t end) {
  if (begin >= end) return false;
  for (std::size_t at = begin; at < end; at += soft_hyphen.size()) {
    if (!soft_hyphen_at(s, at)) return false;
  }
  return true;
}

// `end` moved back over the soft hyphens that close [begin, end), as long
// as something else is left.
std::size_t before_soft_hyphens(std::string_view s, std::size_t begin, std::size_t end) {
  while (end > begin + soft_hyphen.size() && s.substr(0, end).ends_with(soft_hyphen)) {
    end -= soft_hyphen.size();
  }
  return end;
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
        // The first cluster also takes the text before it, unless that is
        // soft hyphens alone; the one before this already reaches `start`.
        const bool lead = out.clusters.empty() && !only_soft_hyphens(text, 0, start);
        const std::size_t begin = lead ? 0 : start;
        out.clusters.push_back({begin, before_soft_hyphens(text, begin, end), kept});
        for (std::size_t m = k; m < j; ++m) out.group[order(m)] = out.clusters.size() - 1;
      } else if (!out.clusters.empty() && !only_soft_hyphens(text, start, end)) {
        Cluster& last = out.clusters.back();
        last.end = before_soft_hyphens(text, last.begin, end);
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

  const std::string_view text = run.text;
  const bool with_text = !text.empty() &&
                         text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
                         punctuation::valid_utf8(text);
  out.starts.resize(n);
  for (std::size_t i = 0; i < n && with_text; ++i) {
    // A start past the end of the text is not a character: the whole run
    // then becomes one cluster.
    out.starts[i] = i < run.clusters.size() ? run.clusters[i] : 0;
    if (out.starts[i] > text.size()) out.starts[i] = text.size() + 1;
  }

  out.keep.assign(n, 0);
  double pen = x;
  for (std::size_t i = 0; i < n; ++i) {
    const bool unbroken_soft_hyphen =
        with_text && run.advances[i] == 0 && soft_hyphen_at(text, out.starts[i]);
    out.keep[i] = run.glyphs[i] < glyph_count && drawable(pen) && !unbroken_soft_hyphen ? 1 : 0;
    if (out.keep[i]) {
      out.glyphs.push_back(run.glyphs[i]);
      out.xs.push_back(pen);
    }
    pen += run.advances[i];
  }
  out.end = pen;
  if (out.glyphs.empty() || !with_text) return;  // without text: drawn as the font maps it
  out.with_text = true;
  make_clusters(out, text);
}

}  // namespace typeset::pdf::text
