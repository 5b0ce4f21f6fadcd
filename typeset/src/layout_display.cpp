// Display type: casing, tracking, fitting and placing of opener headings.
//
// Casing uses ICU with the root locale, never the process locale: under a
// Turkish locale "i" would otherwise become a dotted capital I. Full case
// mappings apply, so one character may become several (ß → SS).
//
// Tracking t × size is added after every glyph of a cased text; measuring
// and centring leave out the tracking after the last glyph, so a tracked
// heading centres on its ink, not on its trailing space.
//
// Fitting shrinks a heading in one proportional step so that its widest
// word exactly fills the measure; the greedy line filling that follows then
// never has to break a word.
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "typeset/handles.hpp"
#include "typeset/layout/display.hpp"

namespace typeset::layout {
namespace {

using CaseMap = std::unique_ptr<UCaseMap, Releaser<ucasemap_close>>;

// Upper-cases UTF-8 text with the root locale's full mappings.
class Upper {
 public:
  Upper() {
    UErrorCode status = U_ZERO_ERROR;
    // "" is the root locale; a null locale would mean the process default.
    map_.reset(ucasemap_open("", 0, &status));
    if (U_FAILURE(status)) map_.reset();
  }

  // Text ICU cannot case (it does not happen with valid UTF-8) comes back
  // unchanged rather than lost.
  std::string operator()(std::string_view text) const {
    if (text.empty() || !map_ || text.size() > kMaxInput) return std::string(text);
    const auto length = static_cast<std::int32_t>(text.size());
    // Full upper-case mappings grow a character to at most three.
    std::string out(text.size() * 3, '\0');
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t written =
        ucasemap_utf8ToUpper(map_.get(), out.data(), static_cast<std::int32_t>(out.size()),
                             text.data(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && written > 0) {
      out.assign(static_cast<std::size_t>(written), '\0');
      status = U_ZERO_ERROR;
      written = ucasemap_utf8ToUpper(map_.get(), out.data(), written, text.data(), length, &status);
    }
    if (U_FAILURE(status) || written < 0) return std::string(text);
    out.resize(static_cast<std::size_t>(written));
    return out;
  }

 private:
  static constexpr std::size_t kMaxInput = INT32_MAX / 4;
  CaseMap map_;
};

// Lower-case letters are set small: a to z, and from U+00AA on every
// character with the Unicode Lowercase property (ª, ß, é, ﬁ…).
bool is_small(UChar32 c) {
  if (c >= 'a' && c <= 'z') return true;
  return c >= 0xAA && u_isULowercase(c) != 0;
}

// Splits at runs of Unicode white space; no empty words.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
  std::int32_t i = 0;
  std::int32_t start = -1;
  while (i < length) {
    const std::int32_t at = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    const bool space = c >= 0 && u_isUWhiteSpace(c) != 0;
    if (space && start >= 0) {
      out.push_back(
          text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
      start = -1;
    } else if (!space && start < 0) {
      start = at;
    }
  }
  if (start >= 0) out.push_back(text.substr(static_cast<std::size_t>(start)));
  return out;
}

doc::Style face(doc::Role role) { return doc::Style{.bold = false, .italic = false, .role = role}; }

}  // namespace

pdf::Placed placed(font::Shaped shaped,
                   std::string text,
                   double x,
                   double y,
                   double size,
                   const doc::Style& style) {
  return pdf::Placed{.glyphs = std::move(shaped.glyphs),
                     .advances = std::move(shaped.advances),
                     .clusters = std::move(shaped.clusters),
                     .width = shaped.width,
                     .text = std::move(text),
                     .x = x,
                     .y = y,
                     .size = size,
                     .style = style};
}

namespace {

// A cased segment with the characters it was cased from: `typed`, and where
// each character starts in both texts (cased offset, typed offset).
struct Typed {
  Segment segment;
  std::string typed{};
  std::vector<std::pair<std::uint32_t, std::uint32_t>> starts{};

  // The offset in `typed` of the character a byte offset of the cased text
  // falls in.
  std::uint32_t typed_offset(std::uint32_t cased) const {
    const auto after = std::upper_bound(starts.begin(), starts.end(), cased,
                                        [](std::uint32_t c, const auto& s) { return c < s.first; });
    return after == starts.begin() ? 0 : std::prev(after)->second;
  }
};

// Small capitals, split as `cased` describes; with `keep_typed` each segment
// also keeps what it was cased from.
std::vector<Typed> small_capitals(std::string_view text, bool keep_typed) {
  const Upper upper;
  std::vector<Typed> out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
  std::int32_t i = 0;
  while (i < length) {
    const std::int32_t at = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    const auto piece = text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(i - at));
    // A byte that is not UTF-8 passes through as it is.
    const bool small = c >= 0 && is_small(c);
    const std::string mapped = c >= 0 ? upper(piece) : std::string(piece);
    if (out.empty() || out.back().segment.small != small) {
      out.push_back(Typed{.segment = Segment{.text = {}, .small = small}});
    }
    Typed& last = out.back();
    if (keep_typed) {
      last.starts.emplace_back(static_cast<std::uint32_t>(last.segment.text.size()),
                               static_cast<std::uint32_t>(last.typed.size()));
      last.typed += piece;
    }
    last.segment.text += mapped;
  }
  return out;
}

}  // namespace

std::vector<Segment> cased(std::string_view text, std::string_view letter_case) {
  if (letter_case != "upper" && letter_case != "smallcaps") {
    return {Segment{.text = std::string(text), .small = false}};
  }
  if (letter_case == "upper") return {Segment{.text = Upper()(text), .small = false}};
  std::vector<Segment> out;
  for (Typed& typed : small_capitals(text, false)) out.push_back(std::move(typed.segment));
  return out;
}

double tracking(std::string_view letter_case) {
  if (letter_case == "smallcaps") return 0.06;
  if (letter_case == "upper") return 0.08;
  return 0;
}

double display_width(std::string_view text,
                     std::string_view letter_case,
                     doc::Role role,
                     const font::Fonts& fonts,
                     double size) {
  const double tr = tracking(letter_case) * size;
  double total = 0;
  for (const auto& segment : cased(text, letter_case)) {
    const double at = segment.small ? small_caps_scale * size : size;
    const auto shaped = fonts.shape_with(face(role), segment.text, at);
    total += shaped.width + tr * static_cast<double>(shaped.glyphs.size());
  }
  return std::max(total - tr, 0.0);
}

namespace {

// Shrinks `text` in one proportional step until its widest word fits the
// measure, then fills lines greedily; `width` measures a text at a size.
template <class Width>
DisplayFit fit_words(std::string_view text, double size, double measure, const Width& width) {
  const auto list = words(text);
  double widest = 0;
  for (auto word : list) widest = std::max(widest, width(word, size));
  // A widest word of no width cannot be scaled to anything: keep the size
  // rather than divide by zero.
  const double fitted = widest <= measure || !(widest > 0) ? size : size * measure / widest;

  DisplayFit out{.size = fitted, .lines = {}};
  std::string line;
  for (auto word : list) {
    if (line.empty()) {
      line = word;
      continue;
    }
    std::string candidate = line + ' ';
    candidate += word;
    if (width(candidate, fitted) > measure) {
      out.lines.push_back(std::move(line));
      line = word;
    } else {
      line = std::move(candidate);
    }
  }
  if (!line.empty()) out.lines.push_back(std::move(line));
  return out;
}

}  // namespace

DisplayFit display_fit(std::string_view text,
                       std::string_view letter_case,
                       doc::Role role,
                       double size,
                       double measure,
                       const font::Fonts& fonts) {
  return fit_words(text, size, measure, [&](std::string_view t, double at) {
    return display_width(t, letter_case, role, fonts, at);
  });
}

DisplayFit text_fit(std::string_view text,
                    const doc::Style& style,
                    double size,
                    double measure,
                    const font::Fonts& fonts) {
  return fit_words(text, size, measure, [&](std::string_view t, double at) {
    return fonts.shape_with(style, t, at).width;
  });
}

void small_caps_line(pdf::Canvas& canvas,
                     std::string_view line,
                     std::string_view letter_case,
                     std::string_view align,
                     double size,
                     double x,
                     double baseline,
                     doc::Role role,
                     const font::Fonts& fonts,
                     const Geometry& geometry) {
  const double tr = tracking(letter_case) * size;
  std::vector<pdf::Placed> runs;
  double total = 0;
  // Run by run: the cased text shaped, and the text readers get for it.
  const auto add = [&](const Segment& segment, std::string text) {
    const double at = segment.small ? small_caps_scale * size : size;
    auto shaped = fonts.shape_with(face(role), segment.text, at);
    for (auto& advance : shaped.advances) advance += tr;
    shaped.width += tr * static_cast<double>(shaped.glyphs.size());
    total += shaped.width;
    // Placed at x = 0 for now: the line's start is known only once every
    // run is measured.
    runs.push_back(placed(std::move(shaped), std::move(text), 0, baseline, at, face(role)));
  };
  if (letter_case == "smallcaps") {
    // Small capitals are capitals drawn smaller: readers get the letters as
    // typed, and a word whose capitals change size within it as one word.
    for (const Typed& typed : small_capitals(line, true)) {
      add(typed.segment, typed.typed);
      for (std::uint32_t& c : runs.back().clusters) c = typed.typed_offset(c);
    }
    if (runs.size() > 1) runs.front().word = static_cast<std::uint32_t>(runs.size() - 1);
  } else {
    for (const Segment& segment : cased(line, letter_case)) add(segment, segment.text);
  }
  // Every value but "left" centres, "right" included.
  if (align != "left") x += (geometry.measure() - (total - tr)) * 0.5;
  for (auto& run : runs) {
    run.x = x;
    x += run.width;
    canvas.placed.push_back(std::move(run));
  }
}

double small_caps(pdf::Canvas& canvas,
                  std::string_view text,
                  std::string_view letter_case,
                  doc::Role role,
                  double size,
                  double x,
                  double y,
                  const font::Fonts& fonts,
                  const Geometry& geometry) {
  const auto fit = display_fit(text, letter_case, role, size, geometry.measure(), fonts);
  const double f = fit.size;
  for (std::size_t k = 0; k < fit.lines.size(); ++k) {
    const double baseline = y + f + static_cast<double>(k) * display_line_spacing * f;
    small_caps_line(canvas, fit.lines[k], letter_case, "center", f, x, baseline, role, fonts,
                    geometry);
  }
  if (fit.lines.empty()) return y + 1.4 * f;
  return y + static_cast<double>(fit.lines.size() - 1) * display_line_spacing * f + 1.4 * f;
}

bool head_framed(const doc::PrintStyle& style) {
  const std::string_view kind = style.chapter_frame.style;
  return kind == "headBox" || kind == "headRules" || kind == "headDouble" || kind == "headDotted" ||
         kind == "headCorners";
}

double HeadingGroup::subheading_depth() const {
  if (subheading.lines.size() < 2) return 0;
  return static_cast<double>(subheading.lines.size() - 1) * display_line_spacing * subheading.size;
}

HeadingGroup heading_group(std::string_view heading,
                           std::string_view subheading,
                           const doc::PrintStyle& style,
                           double body,
                           double measure,
                           const font::Fonts& fonts) {
  const auto& chapter = style.look.chapter;
  constexpr doc::Style italic{.bold = false, .italic = true, .role = doc::Role::Body};
  // A box around the heading keeps 2.4 body sizes of air on either side of
  // its lines, so inside one the lines are set that much narrower.
  const double width = head_framed(style) && measure > 4.8 * body ? measure - 4.8 * body : measure;
  HeadingGroup group{.heading = display_fit(heading, chapter.letter_case, doc::Role::Chapter,
                                            chapter.size_em * body, width, fonts),
                     .subheading = {}};
  if (!subheading.empty()) {
    group.subheading = text_fit(subheading, italic, subheading_scale * body, width, fonts);
  }
  return group;
}

OpenerInk opener_ink(std::span<const Line> lines,
                     const font::Fonts& fonts,
                     std::string_view heading,
                     double body,
                     double measure,
                     bool has_subheading,
                     const doc::PrintStyle& style) {
  const auto& chapter = style.look.chapter;
  OpenerInk ink;
  if (has_subheading) ink.ink0 = fonts.descent() * body * 1.1;
  const DisplayFit fit = heading_group(heading, {}, style, body, measure, fonts).heading;
  // A sunken initial's larger size on the first line hangs into the lines
  // below; a raised one stands above the line and keeps its room.
  if (!lines.empty() && chapter.drop_cap != "raised" && lines.front().size) {
    ink.ink1 = fonts.cap_height() * (*lines.front().size - body);
  }
  if (!fit.lines.empty()) {
    ink.ink2 = static_cast<double>(fit.lines.size() - 1) * display_line_spacing * fit.size;
  }
  return ink;
}

}  // namespace typeset::layout
