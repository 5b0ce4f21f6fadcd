#include "pdf_page.hpp"

#include <algorithm>
#include <cmath>

#include "typeset/punctuation.hpp"

namespace typeset::pdf::pages {

namespace {

using text::as_float;
using text::drawable;

// FreeType's limit, kept so the file draws as the previews do: no glyph on a
// page of at most 14400 points comes near it.
constexpr double max_font_pt = 16384;
// Font sizes and picture sides below this are left out: nothing that small
// shows, and written with the places the file gives them they would be 0, a
// transformation no reader can use.
constexpr double min_shown_pt = 0.001;

// A stretch of a run's drawn glyphs [first, last) that stands for one piece
// of text, and the text the ToUnicode map would give for it: `mapped` when
// the stretch is one glyph whose text may stand in the map (or, without
// text, what the font's character map says).
struct Group {
  std::size_t first = 0;
  std::size_t last = 0;
  std::string_view actual{};
  bool with_text = false;  // `actual` is the run's text
  bool mapped = false;
  bool word_space = false;  // the space after a run
  // A word drawn over several runs (see Placed::word) is read whole: marked
  // content giving its text opens before its first group (`word` holds the
  // text) and closes after its last (`word_end`); the groups inside mark
  // nothing of their own. A group without glyphs only closes the word.
  std::string_view word{};
  bool in_word = false;
  bool word_end = false;
};

// The runs of one text set in parts (Placed::word), read together: their
// texts joined, where each run's text starts in it, and the word of the
// joined text being read.
struct Chain {
  std::size_t last = 0;  // the chain's last run
  bool on = false;
  std::string text;
  std::vector<std::size_t> starts;  // per run of the chain, from its first
  std::size_t first = 0;            // the chain's first run
  std::size_t word_end = 0;         // of the word being read whole
  bool open = false;                // inside a word that is being read whole

  void start(const Canvas& canvas, std::size_t r) {
    on = true;
    open = false;
    first = r;
    last = std::min<std::size_t>(r + canvas.placed[r].word, canvas.placed.size() - 1);
    text.clear();
    starts.clear();
    for (std::size_t k = r; k <= last; ++k) {
      starts.push_back(text.size());
      text += canvas.placed[k].text;
    }
    word_end = 0;
  }
};

// A gap between two runs on one baseline at least this wide, in ems of the
// run before it, is a word space. Runs of one word meet without a gap (a
// tracked heading keeps its tracking inside its runs), and a justified line
// shrinks its spaces to no less than two thirds of a space, some 0.12 em in
// the narrowest of the faces.
constexpr double min_word_space_em = 0.05;

bool white_space(char32_t c) {
  return punctuation::is_breaking_space(c) || c == U'\u00A0' || c == U'\u2007' || c == U'\u202F';
}

bool ends_with_white_space(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && text.size() - start < 4) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
  }
  return start < text.size() && white_space(punctuation::decode(text, start).c);
}

// Whether a word space stands between `placed` (drawn as `run`, at `size`
// in `face`) and the run after it: the next run goes on along the same
// baseline after a gap, and neither text holds the white space itself.
bool word_space_after(const Placed& placed,
                      const text::Run& run,
                      double size,
                      const fonts::Face& face,
                      const Placed* next) {
  if (next == nullptr || face.blanks.empty() || !run.with_text || next->text.empty() ||
      as_float(next->y) != run.y || !drawable(run.end)) {
    return false;
  }
  const double gap = as_float(next->x) - run.end;
  return gap >= min_word_space_em * size && !ends_with_white_space(placed.text) &&
         !white_space(punctuation::decode(next->text, 0).c);
}

bool white_space_at(std::string_view text, std::size_t at) {
  return white_space(punctuation::decode(text, at).c);
}

// Where a group of run `r` of the chain stands among the words of the
// chain's text: a word that reaches over more than one run is opened at its
// first group and closed after its last.
void in_chain(Chain& chain,
              std::size_t r,
              std::size_t run_length,
              const text::Cluster& cluster,
              Group& group) {
  const std::size_t base = chain.starts[r - chain.first];
  const std::size_t begin = base + cluster.begin;
  const std::size_t end = base + cluster.end;
  const std::string_view text = chain.text;
  if (chain.open) {
    group.in_word = true;
    group.word_end = end >= chain.word_end;
    chain.open = !group.word_end;
    return;
  }
  // The word the group begins or lies in, if any.
  std::size_t at = begin;
  while (at < end && white_space_at(text, at)) at += punctuation::decode(text, at).length;
  if (at >= end) return;
  std::size_t word_begin = at;
  while (word_begin > 0) {
    std::size_t prev = word_begin - 1;
    while (prev > 0 && (static_cast<unsigned char>(text[prev]) & 0xC0) == 0x80) --prev;
    if (white_space_at(text, prev)) break;
    word_begin = prev;
  }
  std::size_t word_end = at;
  while (word_end < text.size() && !white_space_at(text, word_end)) {
    word_end += punctuation::decode(text, word_end).length;
  }
  // A word inside one run is read as the run gives it.
  if (word_begin >= base && word_end <= base + run_length) return;
  if (word_begin < begin && word_begin < base) return;  // began in a run left out
  chain.word_end = word_end;
  group.word = text.substr(word_begin, word_end - word_begin);
  group.in_word = true;
  group.word_end = end >= word_end;
  chain.open = !group.word_end;
}

// Calls `each(slot, size, run, group)` for every group of every drawable
// run of the canvas, in drawing order. Words are placed run by run, so the
// space between two words is no glyph of either: it is added after the
// first as a group of its own (its glyph is chosen once every page has been
// read), and the next run then starts at its own place.
template <class Each>
void walk_text(const Tables& tables, const Canvas& canvas, text::Run& run, const Each& each) {
  Chain chain;
  const auto close_word = [&] {
    if (!chain.open) return;
    chain.open = false;
    Group end;
    end.in_word = true;
    end.word_end = true;
    each(0, 0, run, end);
  };
  for (std::size_t r = 0; r < canvas.placed.size(); ++r) {
    const Placed& placed = canvas.placed[r];
    if (chain.on && r > chain.last) {
      close_word();
      chain.on = false;
    }
    if (!chain.on && placed.word > 0) chain.start(canvas, r);
    const double size = as_float(placed.size);
    if (!std::isfinite(size) || !(size >= min_shown_pt) || size >= max_font_pt) continue;
    const std::ptrdiff_t slot = tables.slot_for(placed.style);
    if (slot < 0) continue;
    const fonts::Face& face = (*tables.faces)[static_cast<std::size_t>(slot)];
    text::read_run(run, placed, face.glyph_count);
    const std::size_t n = run.glyphs.size();
    if (placed.unread) {
      // Drawn for no text: each glyph reads as a space, which readers pass
      // over.
      for (std::size_t i = 0; i < n; ++i) {
        each(static_cast<std::size_t>(slot), size, run, Group{i, i + 1, " ", true, true});
      }
      continue;
    }
    if (!run.with_text) {
      for (std::size_t i = 0; i < n; ++i) {
        const std::string_view mapped = face.mapped[run.glyphs[i]];
        each(static_cast<std::size_t>(slot), size, run,
             Group{i, i + 1, mapped, false, !mapped.empty()});
      }
      continue;
    }
    const std::string_view whole = placed.text;
    for (std::size_t i = 0; i < n;) {
      const std::size_t c = run.cluster_of[i];
      std::size_t j = i + 1;
      while (j < n && run.cluster_of[j] == c) ++j;
      const text::Cluster& cluster = run.clusters[c];
      const std::string_view actual = whole.substr(cluster.begin, cluster.end - cluster.begin);
      const bool mapped = j == i + 1 && cluster.glyphs == 1 && !actual.empty() &&
                          actual.size() <= fonts::max_mapped_bytes;
      Group group{i, j, actual, true, mapped};
      if (chain.on) in_chain(chain, r, whole.size(), cluster, group);
      each(static_cast<std::size_t>(slot), size, run, group);
      i = j;
    }
    if (chain.on && chain.open && chain.word_end <= chain.starts[r - chain.first] + whole.size()) {
      close_word();  // the word's last glyphs were left out
    }
    const Placed* next = r + 1 < canvas.placed.size() ? &canvas.placed[r + 1] : nullptr;
    if (n > 0 && word_space_after(placed, run, size, face, next)) {
      run.glyphs.push_back(face.blanks.front());
      run.xs.push_back(run.end);
      each(static_cast<std::size_t>(slot), size, run, Group{n, n + 1, " ", true, true, true});
    }
  }
  close_word();
}

// A rectangle's values as 32-bit floats, and whether it can be drawn: no
// negative sides, every edge drawable.
bool rectangle(double& x, double& y, double& w, double& h) {
  x = as_float(x);
  y = as_float(y);
  w = as_float(w);
  h = as_float(h);
  return drawable(x) && drawable(y) && drawable(w) && drawable(h) && w >= 0 && h >= 0 &&
         drawable(x + w) && drawable(y + h);
}

// The content of one page as it is written.
struct Content {
  const Tables& tables;
  std::string& out;
  // Text state: inside BT/ET, inside a TJ array, inside a string of it.
  bool in_text = false;
  bool in_array = false;
  bool in_string = false;
  std::ptrdiff_t font = -1;
  double size = 0;
  double line_y = 0;
  double pen = 0;  // where the reader puts the next glyph, in points

  void num(double v, int places = 3) { syntax::number(out, v, places); }
  void point(double x, double y) {
    num(x);
    out += ' ';
    num(tables.height - y);
    out += ' ';
  }

  // One byte of a glyph's two-byte code in a literal string: the bytes
  // that end or escape a string are escaped, and so are line ends, which a
  // reader would otherwise read as a plain line feed.
  void code_byte(char b) {
    switch (b) {
      case '(':
      case ')':
      case '\\':
        out += '\\';
        out += b;
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += b;
    }
  }

  void end_array() {
    if (in_string) out += ')';
    if (in_array) out += "] TJ\n";
    in_string = false;
    in_array = false;
  }

  // One glyph in font `f` (the face's slot, plus its twin's number times
  // 2^32 when drawn in a twin) whose origin the layout put at (x, y),
  // `width` thousandths of an em wide in the file. Nearly every glyph goes
  // on along the line of the one before it in the same font; a new line,
  // font or size (the page's first glyph among them: no font is set before
  // text is opened) takes the longer way.
  void glyph(std::size_t f, double pt, double x, double y, std::uint16_t g, double width) {
    if (static_cast<std::ptrdiff_t>(f) != font || pt != size || y != line_y) [[unlikely]] {
      start_line(f, pt, x, y);
    } else {
      // The gap between where the reader would put the glyph and where the
      // layout did, in thousandths of the size; rounded, and the pen moved
      // by the rounded value, so no error builds up along a line.
      const double adjust = std::round((pen - x) * 1000 / pt * 100) / 100;
      if (adjust != 0) move_pen(adjust, pt);
    }
    if (!in_array) out += '[';
    in_array = true;
    if (!in_string) out += '(';
    in_string = true;
    code_byte(static_cast<char>(g >> 8));
    code_byte(static_cast<char>(g & 0xFF));
    pen += width * pt / 1000;
  }

  // Text opened if need be, and the pen set at (x, y) in font `f` at `pt`.
  // Kept out of glyph(), so that the common case stays small enough to be
  // inlined where glyphs are drawn.
  [[gnu::noinline]] void start_line(std::size_t f, double pt, double x, double y) {
    if (!in_text) {
      out += "BT\n";
      in_text = true;
    }
    end_array();
    const auto at = static_cast<std::ptrdiff_t>(f);
    if (at != font || pt != size) {
      out += "/F";
      num(static_cast<double>(f & 0xFFFFFFFF), 0);
      if (f > 0xFFFFFFFF) {
        out += '.';
        num(static_cast<double>(f >> 32), 0);
      }
      out += ' ';
      num(pt, 4);
      out += " Tf\n";
      font = at;
      size = pt;
    }
    out += "1 0 0 1 ";
    point(x, y);
    out += "Tm\n";
    line_y = y;
    pen = std::round(x * 1000) / 1000;
  }

  // The pen moved back by `adjust` thousandths of the size before the next
  // glyph (out of line for the same reason).
  [[gnu::noinline]] void move_pen(double adjust, double pt) {
    if (in_string) out += ')';
    in_string = false;
    out += in_array ? " " : "[";
    in_array = true;
    num(adjust, 2);
    pen -= adjust * pt / 1000;
  }

  void picture(std::size_t index, double x, double y, double w, double h) {
    out += "q ";
    num(w);
    out += " 0 0 ";
    num(h);
    out += ' ';
    point(x, y + h);
    out += "cm /Im";
    num(static_cast<double>(index), 0);
    out += " Do Q\n";
  }

  void rect(double x, double y, double w, double h) {
    point(x, y + h);
    num(w);
    out += ' ';
    num(h);
    out += " re ";
  }
};

// A link target safe in any reader: bytes outside printable ASCII, and the
// characters that strings and URI syntax give a meaning to, are
// percent-encoded. Percent signs stay, so targets that are already encoded
// keep their meaning.
std::string link_target(std::string_view href) {
  static constexpr std::string_view special = "()\\'\"<>^`{|}";
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(href.size());
  for (const char ch : href) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || special.find(ch) != std::string_view::npos) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    } else {
      out += ch;
    }
  }
  return out;
}

// A group drawn for a text its face's own map does not give, or one of a
// word read whole: drawn in the twin whose map gives the text, else marked
// with it; a word read whole is marked around its groups. Kept apart from
// the plain glyphs, which are nearly all of a book.
[[gnu::cold]] void draw_read(Content& c,
                             const fonts::Face& face,
                             const fonts::Usage& use,
                             std::size_t slot,
                             double size,
                             const text::Run& run,
                             const Group& group) {
  bool plain = !group.with_text && group.actual.empty();
  std::size_t font = slot;
  if (group.mapped) {
    const std::uint16_t g = run.glyphs[group.first];
    const std::int32_t t = use.text_of[g];
    plain = t >= 0 && use.texts[static_cast<std::size_t>(t)] == group.actual;
    if (const std::uint64_t k = plain ? 0 : use.twin_for(g, group.actual); k > 0) {
      font = slot | (k << 32);
      plain = true;
    }
  }
  const bool marked = !plain && !group.in_word;
  if (marked || !group.word.empty()) {
    c.end_array();
    if (!c.in_text) {
      c.out += "BT\n";
      c.in_text = true;
    }
    c.out += "/Span << /ActualText <FEFF";
    syntax::utf16_hex(c.out, marked ? group.actual : group.word);
    c.out += "> >> BDC\n";
  }
  for (std::size_t i = group.first; i < group.last; ++i) {
    const std::uint16_t g = run.glyphs[i];
    c.glyph(font, size, run.xs[i], run.y, g, use.width(face, g));
  }
  if (marked || group.word_end) {
    c.end_array();
    c.out += "EMC\n";
  }
}

}  // namespace

std::ptrdiff_t Tables::slot_for(const doc::Style& style) const {
  if (auto it = slots->find(style); it != slots->end())
    return static_cast<std::ptrdiff_t>(it->second);
  if (auto it = slots->find(fallback); it != slots->end()) {
    return static_cast<std::ptrdiff_t>(it->second);
  }
  return -1;
}

PageUse gather(const Tables& tables, const Canvas& canvas, Scratch& scratch) {
  PageUse use;
  for (const Picture& picture : canvas.pictures) {
    if (auto it = tables.pictures.find(picture.name); it != tables.pictures.end()) {
      use.pictures.push_back(it->second);
    }
  }
  for (const Link& link : canvas.links) {
    double x = link.x, y = link.y, w = link.width, h = link.height;
    // The check `draw` makes, so the objects numbered are the links written.
    if (rectangle(x, y, w, h)) ++use.links;
  }
  for (const Art& art : canvas.art) {
    if (art::placed_points(art, tables.height, scratch.points) && art::as_form(art)) {
      use.forms.push_back(&art.ops);
    }
  }
  // A glyph is listed once a page as drawn, once with each text other than
  // its own that it is drawn for, and once with its own text (the one the
  // face's character map gives it): seen[g] is `stamp` plus those two marks
  // once listed, below `stamp` before; `others` holds the other texts.
  constexpr std::uint32_t other_text = 1, own_text = 2;
  std::vector<Use> others;
  scratch.stamp += 4;
  if (scratch.seen.size() != tables.faces->size()) {
    scratch.seen.assign(tables.faces->size(), {});
    scratch.stamp = 4;
  }
  const std::uint32_t stamp = scratch.stamp;
  // Called for every group of the page's glyphs: inlined into the walk, which
  // the compiler does not do by itself for a callback it calls from several
  // places.
  walk_text(
      tables, canvas, scratch.run,
      [&](std::size_t slot, double, const text::Run& run,
          const Group& group) __attribute__((always_inline)) {
        const fonts::Face& face = (*tables.faces)[slot];
        if (group.word_space) {
          if (std::find(use.word_spaces.begin(), use.word_spaces.end(), slot) ==
              use.word_spaces.end()) {
            use.word_spaces.push_back(slot);
          }
          return;
        }
        std::vector<std::uint32_t>& seen = scratch.seen[slot];
        if (seen.empty()) seen.assign(face.glyph_count, 0);
        for (std::size_t i = group.first; i < group.last; ++i) {
          const std::uint16_t g = run.glyphs[i];
          // A soft hyphen is a break's hyphen: never a glyph's own text.
          const bool ordinary = group.mapped && group.actual != "\u00AD";
          const std::uint32_t mark =
              !ordinary ? 0 : (group.actual == face.mapped[g] ? own_text : other_text);
          if (seen[g] >= stamp && ((seen[g] - stamp) & mark) == mark &&
              (mark != other_text || std::any_of(others.begin(), others.end(), [&](const Use& o) {
                 return o.slot == slot && o.glyph == g && o.text == group.actual;
               }))) {
            continue;
          }
          use.glyphs.push_back({slot, g, mark != 0, mark != 0 ? group.actual : ""});
          if (mark == other_text) others.push_back(use.glyphs.back());
          seen[g] = (seen[g] >= stamp ? seen[g] : stamp) | mark;
        }
      });
  return use;
}

Page draw(const Tables& tables,
          const std::vector<fonts::Usage>& usage,
          const Canvas& canvas,
          Scratch& scratch,
          syntax::Deflater& deflater) {
  scratch.content.clear();
  Content c{tables, scratch.content};

  for (const Picture& picture : canvas.pictures) {
    const auto it = tables.pictures.find(picture.name);
    if (it == tables.pictures.end()) continue;
    double x = picture.x, y = picture.y, w = picture.width, h = picture.height;
    if (!rectangle(x, y, w, h) || !(w >= min_shown_pt) || !(h >= min_shown_pt)) continue;
    c.picture(it->second, x, y, w, h);
  }

  // Inlined into the walk, as in gather().
  walk_text(
      tables, canvas, scratch.run,
      [&](std::size_t slot, double size, const text::Run& run, const Group& group)
          __attribute__((always_inline)) {
            const fonts::Face& face = (*tables.faces)[slot];
            const fonts::Usage& use = usage[slot];
            if (group.word_space) {
              // Where the reader's pen already is, so the next word lands
              // exactly where it would without the space.
              if (use.space_glyph < 0) return;
              const auto g = static_cast<std::uint16_t>(use.space_glyph);
              const std::int32_t t = use.text_of[g];
              const bool marked = t < 0 || use.texts[static_cast<std::size_t>(t)] != " ";
              if (marked) {
                c.end_array();
                c.out += "/Span << /ActualText <FEFF0020> >> BDC\n";
              }
              c.glyph(slot, size, c.pen, run.y, g, use.width(face, g));
              if (marked) {
                c.end_array();
                c.out += "EMC\n";
              }
              return;
            }
            // Plain when the map gives the actual text; and a glyph drawn
            // without text, which the font maps to nothing, stays plain.
            bool plain = !group.with_text && group.actual.empty();
            if (group.mapped) {
              const std::int32_t t = use.text_of[run.glyphs[group.first]];
              plain = t >= 0 && use.texts[static_cast<std::size_t>(t)] == group.actual;
            }
            if (!plain || group.in_word) {
              draw_read(c, face, use, slot, size, run, group);
              return;
            }
            for (std::size_t i = group.first; i < group.last; ++i) {
              const std::uint16_t g = run.glyphs[i];
              c.glyph(slot, size, run.xs[i], run.y, g, use.width(face, g));
            }
          });
  c.end_array();
  if (c.in_text) c.out += "ET\n";

  std::vector<double>& points = scratch.points;
  for (const Art& art : canvas.art) {
    if (!art::placed_points(art, tables.height, points)) continue;
    if (!art::as_form(art)) {
      art::fill(c.out, art.ops, points);
      continue;
    }
    c.out += "q ";
    c.num(art.scale, 6);
    c.out += " 0 0 ";
    c.num(-art.scale, 6);
    c.out += ' ';
    c.point(as_float(art.x), as_float(art.y));
    c.out += "cm /Fo";
    c.num(static_cast<double>(tables.forms->find(art.ops)), 0);
    c.out += " Do Q\n";
  }

  for (const Frame& frame : canvas.frames) {
    const double weight = as_float(frame.weight);
    double x = frame.x, y = frame.y, w = frame.width, h = frame.height;
    if (!drawable(weight) || weight < 0 || !rectangle(x, y, w, h)) continue;
    // Butt caps, miter joins and a miter limit of 10 are PDF's own defaults.
    c.num(weight);
    c.out += " w ";
    c.rect(x, y, w, h);
    c.out += "S\n";
  }

  for (const Rule& rule : canvas.rules) {
    double x = rule.x, y = rule.y, w = rule.width, h = rule.height;
    if (!rectangle(x, y, w, h)) continue;
    c.rect(x, y, w, h);
    c.out += "f\n";
  }

  Page page;
  for (const Link& link : canvas.links) {
    double x = link.x, y = link.y, w = link.width, h = link.height;
    if (!rectangle(x, y, w, h)) continue;
    std::string a = "<< /Type /Annot /Subtype /Link /Rect [ ";
    syntax::number(a, x, 3);
    a += ' ';
    syntax::number(a, tables.height - y - h, 3);
    a += ' ';
    syntax::number(a, x + w, 3);
    a += ' ';
    syntax::number(a, tables.height - y, 3);
    a += " ] /Border [ 0 0 0 ] /A << /S /URI /URI ";
    syntax::literal_string(a, link_target(link.href));
    a += " >> >>";
    page.links.push_back(std::move(a));
  }
  page.content = deflater.deflate(c.out);
  return page;
}

}  // namespace typeset::pdf::pages
