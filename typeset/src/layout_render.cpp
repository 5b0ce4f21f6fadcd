// Page rendering.
//
// Vertical model. Lines are placed by their baselines. A page's first
// baseline lies one capital height (κ × body) below where its text starts,
// so the first line's capitals touch the top of the text block (or the end
// of the opener). Each later line lies its advance below the one before: C
// (the leading times the body size) within a paragraph; the paragraph-start
// advance D at a paragraph's first line (C when paragraphs are indented,
// otherwise a blank line's worth more), or the line's own space before;
// plus a picture's height for a picture line; plus the extra cap height of
// a larger size on the line (a drop cap, an ornament). Pagination adds the
// same advances against a capacity of the text block's height plus
// C − κ × body, which is exactly the condition that the last baseline stays
// inside the text block; the first page of a section loses its sink and the
// opener's height. A paragraph that starts at the top of a page loses its
// paragraph-start space there.
//
// Page numbers count canvases from 1, blank pages included, and restart at
// 1 on the first page of the first chapter or part; the restart comes after
// the blank or verso page that may be inserted before that page, so the
// first chapter opener is page 1. The front count (where the contents pages
// will be inserted) is taken before a verso picture page, which must face
// its chapter, and after a plain blank page, so that the contents start on
// a recto like the chapter; the contents are an even number of pages, so
// they never move a chapter to a verso.
//
// Centring. A centred or flush-right line is placed by the width it
// actually draws (its pieces and the gaps between them). For a line set at
// natural spacing that is its natural width; a justified line of a centred
// paragraph has stretched gaps, and placing it by its natural width would
// push it past the measure.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "typeset/flow.hpp"
#include "typeset/layout/display.hpp"
#include "typeset/layout/frames.hpp"
#include "typeset/layout/render.hpp"
#include "typeset/punctuation.hpp"

namespace typeset::layout {
namespace {

constexpr doc::Style kRoman{.bold = false, .italic = false, .role = doc::Role::Body};
constexpr doc::Style kItalic{.bold = false, .italic = true, .role = doc::Role::Body};
// Air below an ornament, in sizes: deliberately the double just below 2.6,
// so that every position below an ornament reproduces to the last bit.
constexpr double kOrnamentAir = 2.5999999999999996;
constexpr std::string_view kEllipsis = "\u2026";

std::string decimal(std::size_t n) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, r.ptr);
}

void picture(pdf::Canvas& canvas, const std::string& name, double x, double y, double w, double h) {
  canvas.pictures.push_back(pdf::Picture{.name = name, .x = x, .y = y, .width = w, .height = h});
}

// Matter kinds that are not numbered and not listed in the contents.
bool unnumbered_kind(const std::optional<std::string>& kind) {
  return kind &&
         (*kind == "blank" || *kind == "epigraph" || *kind == "copyright" || *kind == "dedication");
}

// The ornament a name or custom file stands for: its key in the map and its
// width in em; none when it is no built-in and not custom.
struct OrnamentKey {
  std::string_view key;
  double width_em = 0;
};
std::optional<OrnamentKey> ornament_key(std::string_view name, const doc::CustomOrnament& custom) {
  if (!custom.file.empty()) return OrnamentKey{.key = custom.file, .width_em = custom.width_em};
  const auto builtin = ornament::art(name);
  if (!builtin) return std::nullopt;
  return OrnamentKey{.key = name, .width_em = builtin->width_em};
}

}  // namespace

class Renderer {
 public:
  Renderer(const font::Fonts& fonts,
           const Geometry& geometry,
           const doc::Document& document,
           double leading,
           double indent_em,
           const ornament::Ornaments& ornaments,
           const PictureSizes& pictures)
      : fonts_(fonts),
        g_(geometry),
        document_(document),
        ornaments_(ornaments),
        pictures_(pictures),
        body_(fonts.body_pt()),
        cap_(fonts.cap_height()),
        descent_(fonts.descent()),
        pitch_(leading * body_),
        para_start_(indent_em > 0 ? pitch_ : std::max((cap_ + 1.2) * body_, pitch_)),
        measure_(geometry.measure()),
        text_height_(geometry.text_height()),
        bleed_y_((geometry.height - geometry.trim_height) * 0.5),
        safe_(geometry.height > geometry.trim_height + 0.5 ? 27 : 18) {}

  Rendered finish() {
    if (!front_set_) out_.front = out_.pages.size();
    return std::move(out_);
  }

  const std::vector<pdf::Canvas>& pages() const { return out_.pages; }
  pdf::Canvas take(std::size_t i) { return std::exchange(out_.pages.at(i), pdf::Canvas{}); }

  // Every page so far until the first chapter or part has been drawn, the
  // front count from then on.
  std::size_t before_contents() const { return front_set_ ? out_.front : out_.pages.size(); }

  // Draws the next section onto pages.
  void add(Section& section) { this->section(section); }

 private:
  // Where the next page lands.
  bool recto() const { return out_.pages.size() % 2 == 0; }
  double x0() const { return recto() ? g_.inside : g_.outside; }

  void push(pdf::Canvas canvas) {
    out_.pages.push_back(std::move(canvas));
    ++page_;
  }

  // The space above a paragraph's first line, baseline to baseline.
  double paragraph_start(const Line& line) const {
    if (line.space_before) return std::max((*line.space_before + cap_) * body_, pitch_);
    return para_start_;
  }

  // --- right-hand starts ---

  // A page holding only the verso picture of `style`.
  pdf::Canvas verso_page(const doc::ChapterVerso& verso) const {
    pdf::Canvas canvas;
    const PictureSize* size = find_picture(pictures_, verso.file);
    if (!size) return canvas;
    if (verso.placement == "fillPage") {
      const double s = std::max(g_.width / size->width, g_.height / size->height);
      const double w = s * size->width;
      const double h = s * size->height;
      picture(canvas, verso.file, (g_.width - w) / 2, (g_.height - h) / 2, w, h);
    } else {
      const double s = std::min(measure_ / size->width, text_height_ / size->height);
      const double w = s * size->width;
      const double h = s * size->height;
      picture(canvas, verso.file, g_.outside + (measure_ - w) / 2, g_.top + (text_height_ - h) / 2,
              w, h);
    }
    return canvas;
  }

  // Returns whether it pushed a blank page and nothing else.
  bool right_hand_start(const Section& section, bool chapter) {
    const std::size_t n = out_.pages.size();
    if (n == 0) return false;
    const auto& verso = section.style.chapter_verso;
    const bool art = chapter && !verso.file.empty() &&
                     (verso.placement == "fillPage" || verso.placement == "inMargins");
    if (art) {
      if (n % 2 == 1) {
        push(verso_page(verso));
      } else if (verso.when == "always") {
        push(pdf::Canvas{});
        push(verso_page(verso));
      }
    } else if (n % 2 == 1) {
      push(pdf::Canvas{});
      return true;
    }
    return false;
  }

  // --- openers ---

  struct Space {
    double sink = 0;       // from the top of the text block to the opener
    double reduction = 0;  // the opener's height, taken from the first page
  };

  static std::size_t counted(const DisplayFit& fit) {
    return std::max<std::size_t>(fit.lines.size(), 1);
  }

  Space opener_space(const Section& section) const {
    const auto& st = section.style;
    const auto& kind = section.furniture.kind;
    if (const auto* chapter = std::get_if<Furniture::Chapter>(&kind)) {
      const bool sub = !chapter->subheading.empty();
      const OpenerInk ink =
          opener_ink(section.lines, fonts_, chapter->heading, body_, measure_, sub, st);
      double group = st.look.chapter.size_em * body_ * 0.65 + ink.ink2;
      if (sub) {
        const HeadingGroup lines =
            heading_group(chapter->heading, chapter->subheading, st, body_, measure_, fonts_);
        group += subheading_drop * body_ + lines.subheading_depth();
      }
      const double gap = st.look.chapter.opener_gap_em * body_;
      double total = gap + ink.ink0 + group;
      const double ornament = chapter_ornament_height(st, ornaments_, body_);
      if (ornament > 0) total += ornament + gap;
      return {.sink = st.chapter_sink / 100 * text_height_, .reduction = total - ink.ink1};
    }
    if (const auto* part = std::get_if<Furniture::Part>(&kind)) {
      const auto& ps = st.look.part;
      const auto fit = display_fit(part->text, ps.letter_case, doc::Role::Part, ps.size_em * body_,
                                   measure_, fonts_);
      return {.sink = ps.space_above_pct / 100 * text_height_,
              .reduction = (ps.size_em + 1.6) * body_ +
                           static_cast<double>(counted(fit) - 1) * display_line_spacing * fit.size};
    }
    if (const auto* title = std::get_if<Furniture::TitlePage>(&kind)) {
      const auto& ts = st.look.title_page;
      const auto fit = display_fit(title->title, ts.letter_case, doc::Role::Title,
                                   ts.title_size_em * body_, measure_, fonts_);
      return {.sink = ts.space_above_pct / 100 * text_height_,
              .reduction = (ts.title_size_em + 3) * body_ +
                           static_cast<double>(counted(fit) - 1) * display_line_spacing * fit.size};
    }
    if (const auto* matter = std::get_if<Furniture::Matter>(&kind)) {
      const auto fit = display_fit(matter->title, st.look.chapter.letter_case, doc::Role::Chapter,
                                   1.3 * body_, measure_, fonts_);
      return {.sink = st.chapter_sink / 100 * text_height_,
              .reduction = 3.4 * body_ +
                           static_cast<double>(counted(fit) - 1) * display_line_spacing * fit.size};
    }
    return {};
  }

  void chapter_art(pdf::Canvas& canvas, const doc::ChapterArt& art, double x0) const {
    if (art.file.empty()) return;
    double bx = 0;
    double by = 0;
    double bw = 0;
    double bh = 0;
    bool cover = false;
    if (art.placement == "mark") {
      bx = x0 + 0.3 * measure_;
      by = g_.top;
      bw = 0.4 * measure_;
      bh = 0.1 * measure_;
    } else if (art.placement == "banner") {
      bx = x0;
      by = g_.top;
      bw = measure_;
      bh = 180;
    } else if (art.placement == "fullPage") {
      bw = g_.width;
      bh = g_.height;
      cover = true;
    } else if (art.placement == "bannerBleed") {
      bw = g_.width;
      bh = 189;
      cover = true;
    } else {
      return;
    }
    double w = bw;
    double h = bh;
    // A picture that could not be measured fills its box.
    if (const PictureSize* size = find_picture(pictures_, art.file)) {
      const double sx = bw / size->width;
      const double sy = bh / size->height;
      const double s = cover ? std::max(sx, sy) : std::min(sx, sy);
      w = s * size->width;
      h = s * size->height;
    }
    picture(canvas, art.file, bx + (bw - w) / 2, by + (bh - h) / 2, w, h);
  }

  // The chapter opener; returns where the chapter's lines continue.
  double chapter_opener(pdf::Canvas& canvas,
                        const Section& section,
                        const Furniture::Chapter& chapter,
                        double y0,
                        double x0) const {
    const auto& st = section.style;
    const auto& cs = st.look.chapter;
    const double hs = cs.size_em * body_;
    chapter_art(canvas, st.chapter_art, x0);
    const double gap = cs.opener_gap_em * body_;
    const double ornament = chapter_ornament_height(st, ornaments_, body_);
    const bool above = cs.ornament_position == "above" && ornament > 0;
    opener_frame(canvas,
                 OpenerPage{.recto = recto(),
                            .page_number = page_,
                            .heading = chapter.heading,
                            .subheading = chapter.subheading,
                            .ornament_above = above ? ornament + gap : 0},
                 st, fonts_, g_);

    const bool sub = !chapter.subheading.empty();
    const OpenerInk ink =
        opener_ink(section.lines, fonts_, chapter.heading, body_, measure_, sub, st);
    const double ornament_scale = st.chapter_ornament_scale * 1.2;
    double y = y0;
    if (above) {
      draw_ornament(canvas, cs.ornament, st.custom_ornaments.chapter, ornaments_, g_,
                    ornament_scale, body_, x0, y0);
      y = y0 + ornament + gap;
    }

    const HeadingGroup group =
        heading_group(chapter.heading, chapter.subheading, st, body_, measure_, fonts_);
    const DisplayFit& fit = group.heading;
    double last = y + cap_ * hs;
    for (std::size_t k = 0; k < fit.lines.size(); ++k) {
      last = y + cap_ * hs + static_cast<double>(k) * display_line_spacing * fit.size;
      small_caps_line(canvas, fit.lines[k], cs.letter_case, cs.align, fit.size, x0, last,
                      doc::Role::Chapter, fonts_, g_);
    }
    if (sub) {
      // Fitted like the heading, so a long title breaks into lines inside
      // the measure instead of running off the page.
      const DisplayFit& lines = group.subheading;
      last += subheading_drop * body_;
      for (std::size_t k = 0; k < lines.lines.size(); ++k) {
        if (k > 0) last += display_line_spacing * lines.size;
        const std::string& text = lines.lines[k];
        font::Shaped shaped = fonts_.shape_with(kItalic, text, lines.size);
        const double x = cs.align == "left" ? x0 : x0 + (measure_ - shaped.width) / 2;
        canvas.placed.push_back(placed(std::move(shaped), text, x, last, lines.size, kItalic));
      }
    }

    y = last + ink.ink0 + gap;
    if (!above && ornament > 0) {
      draw_ornament(canvas, cs.ornament, st.custom_ornaments.chapter, ornaments_, g_,
                    ornament_scale, body_, x0, y);
      y += ornament + gap;
    }
    return y - ink.ink1;
  }

  // The opener of any section on its first page; returns where its lines
  // continue.
  double opener(pdf::Canvas& canvas, const Section& section, double y0, double x0) const {
    const auto& st = section.style;
    const auto& kind = section.furniture.kind;
    if (const auto* chapter = std::get_if<Furniture::Chapter>(&kind)) {
      return chapter_opener(canvas, section, *chapter, y0, x0);
    }
    if (const auto* part = std::get_if<Furniture::Part>(&kind)) {
      const auto& ps = st.look.part;
      double y = y0;
      if (!part->text.empty()) {
        y = small_caps(canvas, part->text, ps.letter_case, doc::Role::Part, ps.size_em * body_, x0,
                       y0, fonts_, g_) +
            1.6 * body_;
      }
      return draw_ornament(canvas, ps.ornament, st.custom_ornaments.part, ornaments_, g_,
                           st.part_ornament_scale * 1.4, body_, x0, y);
    }
    if (const auto* title = std::get_if<Furniture::TitlePage>(&kind)) {
      const auto& ts = st.look.title_page;
      double y = small_caps(canvas, title->title, ts.letter_case, doc::Role::Title,
                            ts.title_size_em * body_, x0, y0, fonts_, g_) +
                 1.5 * body_;
      if (!title->author.empty()) {
        const double size = 1.2 * body_;
        font::Shaped shaped = fonts_.shape_with(kItalic, title->author, size);
        const double x = x0 + (measure_ - shaped.width) / 2;
        canvas.placed.push_back(
            placed(std::move(shaped), title->author, x, y + size, size, kItalic));
        y += 1.4 * size;
      }
      return y + body_;
    }
    if (const auto* matter = std::get_if<Furniture::Matter>(&kind)) {
      if (matter->kind == "blank" || matter->title.empty()) return y0;
      return small_caps(canvas, matter->title, st.look.chapter.letter_case, doc::Role::Chapter,
                        1.3 * body_, x0, y0, fonts_, g_) +
             1.6 * body_;
    }
    if (const auto* page = std::get_if<Furniture::Picture>(&kind)) {
      if (const PictureSize* size = find_picture(pictures_, page->name)) {
        const double s = std::min(g_.width / size->width, g_.height / size->height);
        const double w = s * size->width;
        const double h = s * size->height;
        picture(canvas, page->name, (g_.width - w) / 2, (g_.height - h) / 2, w, h);
      }
    }
    return y0;
  }

  // --- lines ---

  // Moves the line's glyphs and texts into the canvas: a line is drawn once.
  void draw_line(pdf::Canvas& canvas, Line& line, double baseline, double x0) const {
    if (line.wrap) {
      const auto& wrap = *line.wrap;
      const double x = wrap.left ? x0 : x0 + measure_ - wrap.width;
      picture(canvas, wrap.name, x, baseline - 0.72 * body_, wrap.width, wrap.height);
    }
    if (line.picture) {
      const auto& pic = *line.picture;
      picture(canvas, pic.name, x0 + line.x, baseline - pic.height, pic.width, pic.height);
      return;
    }
    if (line.ornament) {
      const auto found = ornaments_.find(line.ornament->name);
      if (found == ornaments_.end()) return;
      const auto& art = found->second;
      const double scale = line.ornament->width / art.width;
      canvas.art.push_back(pdf::Art{.ops = art.ops,
                                    .x = x0 + (measure_ - line.ornament->width) / 2,
                                    .y = baseline - art.height * scale,
                                    .scale = scale});
      return;
    }

    double drawn = 0;
    for (const auto& piece : line.pieces) drawn += piece.shaped.width + piece.gap;
    double pen = x0 + line.x;
    if (line.align == align_right) pen += measure_ - drawn;
    if (line.align == align_center) pen += (measure_ - drawn) / 2;

    const double strike_height = std::max(0.045 * body_, 0.4);
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
      Piece& piece = line.pieces[i];
      const double width = piece.shaped.width;
      if (piece.strike) {
        // Runs through the space to the next piece only when that one is
        // struck too, so a struck run ends at its last glyph.
        const bool next_struck = i + 1 < line.pieces.size() && line.pieces[i + 1].strike;
        canvas.rules.push_back(pdf::Rule{.x = pen,
                                         .y = baseline - 0.25 * body_,
                                         .width = width + (next_struck ? piece.gap : 0),
                                         .height = strike_height});
      }
      if (piece.href) {
        canvas.links.push_back(pdf::Link{.href = *piece.href,
                                         .x = pen,
                                         .y = baseline - 0.8 * body_,
                                         .width = width + piece.gap,
                                         .height = 1.1 * body_});
      }
      canvas.placed.push_back(placed(std::move(piece.shaped), std::move(piece.text), pen,
                                     baseline + piece.drop, piece.size.value_or(body_),
                                     piece.style));
      canvas.placed.back().unread = piece.unread;
      pen += width + piece.gap;
    }
  }

  // Draws lines [page.start, page.end) from y down.
  void draw_lines(pdf::Canvas& canvas,
                  Section& section,
                  const flow::Page& page,
                  double y,
                  double extra,
                  double x0) const {
    y += cap_ * body_;
    for (std::size_t i = page.start; i < page.end; ++i) {
      Line& line = section.lines[i];
      if (i != page.start && i > 0 && section.places[i].line == 0) {
        y += paragraph_start(line) - pitch_;
      }
      if (line.size) y += (*line.size - body_) * cap_;
      if (line.picture) y += line.picture->height;
      draw_line(canvas, line, y, x0);
      y += pitch_ + extra;
    }
  }

  // --- running heads and folios ---

  void running_head(pdf::Canvas& canvas, const doc::PrintStyle& st, double x0) const {
    const bool verso = !recto();
    std::string_view text;
    if (st.running_head == "none") return;
    if (st.running_head == "author-chapter") {
      text = verso ? std::string_view(document_.author) : std::string_view(running_title_);
    } else if (st.running_head == "title-chapter") {
      text = verso ? std::string_view(document_.title) : std::string_view(running_title_);
    } else {
      text = verso ? std::string_view(document_.author) : std::string_view(document_.title);
    }
    if (text.empty()) return;
    // The book's title and author come as typed. The chapter's title was
    // smartened with its heading, and smartening it again changes nothing.
    const std::string shown =
        st.look.smart_punctuation ? punctuation::smarten(text, 0) : std::string(text);
    const double size = 0.9 * body_;
    std::string head = shortened(shown, size);
    font::Shaped shaped = fonts_.shape_with(kRoman, head, size);
    double x = 0;
    if (st.folio == "top-outside") {
      x = x0 + (measure_ - shaped.width) / 2;
    } else {
      x = verso ? x0 : x0 + measure_ - shaped.width;
    }
    canvas.placed.push_back(
        placed(std::move(shaped), std::move(head), x, g_.top - 1.5 * body_, size, kRoman));
  }

  // A running head wider than the measure, cut after its last whole word
  // that leaves room for an ellipsis (or, for one long word, after its last
  // character that does) and ended with the ellipsis.
  std::string shortened(std::string_view text, double size) const {
    if (fonts_.shape_with(kRoman, text, size).width <= measure_) return std::string(text);
    auto fits = [&](std::string_view kept) {
      while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
      if (kept.empty()) return std::optional<std::string>();
      std::string candidate(kept);
      candidate += kEllipsis;
      if (fonts_.shape_with(kRoman, candidate, size).width > measure_) {
        return std::optional<std::string>();
      }
      return std::optional<std::string>(std::move(candidate));
    };
    for (std::size_t at = text.rfind(' '); at != std::string_view::npos && at > 0;
         at = text.rfind(' ', at - 1)) {
      if (auto candidate = fits(text.substr(0, at))) return *candidate;
    }
    // Cut only before the first byte of a UTF-8 character.
    for (std::size_t at = text.size() - 1; at > 0; --at) {
      if ((static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) continue;
      if (auto candidate = fits(text.substr(0, at))) return *candidate;
    }
    return std::string(kEllipsis);
  }

  void folio(pdf::Canvas& canvas, const doc::PrintStyle& st, double x0) const {
    const double size = 0.9 * body_;
    std::string text = decimal(page_);
    font::Shaped shaped = fonts_.shape_with(kRoman, text, size);
    const double width = shaped.width;
    const double outside = recto() ? g_.inside + measure_ - width : x0;
    const double bottom = std::min(g_.height - g_.bottom + 1.6 * size,
                                   g_.height - bleed_y_ - safe_ - descent_ * size);
    double x = x0 + (measure_ - width) / 2;
    double y = bottom;
    if (st.folio == "top-outside") {
      x = outside;
      y = g_.top - 1.5 * body_;
    } else if (st.folio == "bottom-outside") {
      x = outside;
    }
    canvas.placed.push_back(placed(std::move(shaped), std::move(text), x, y, size, kRoman));
  }

  // --- the section loop ---

  void entry(const Section& section) {
    const auto& kind = section.furniture.kind;
    if (const auto* chapter = std::get_if<Furniture::Chapter>(&kind)) {
      const auto& how = section.style.contents_entry;
      const bool sub = !chapter->subheading.empty();
      std::string title;
      if (how == "heading") {
        title = chapter->heading;
      } else if (how == "subheading") {
        title = sub ? chapter->subheading : chapter->heading;
      } else {
        title = sub ? chapter->heading + " \u00b7 " + chapter->subheading : chapter->heading;
      }
      out_.entries.push_back(Entry{.title = std::move(title), .page = page_, .part = false});
    } else if (const auto* part = std::get_if<Furniture::Part>(&kind)) {
      out_.entries.push_back(Entry{.title = part->text, .page = page_, .part = true});
    } else if (const auto* matter = std::get_if<Furniture::Matter>(&kind)) {
      if (body_started_ && !unnumbered_kind(matter->kind)) {
        out_.entries.push_back(Entry{.title = matter->title, .page = page_, .part = false});
      }
    }
  }

  void section(Section& section) {
    const auto& kind = section.furniture.kind;
    const auto& st = section.style;
    const bool chapter = std::holds_alternative<Furniture::Chapter>(kind);
    const bool part = std::holds_alternative<Furniture::Part>(kind);
    const bool plain = std::holds_alternative<Furniture::Plain>(kind);
    const auto* matter = std::get_if<Furniture::Matter>(&kind);
    // One place per line; a section whose lists disagree is drawn as far
    // as both reach.
    const std::size_t count = std::min(section.lines.size(), section.places.size());

    // Sections that make no page at all, not even a page to start on.
    if (count == 0 && (plain || (matter && matter->kind == "blank"))) return;

    const bool first_body = (chapter || part) && !body_started_ && !front_set_;
    if (first_body) {
      out_.front = out_.pages.size();
      front_set_ = true;
    }
    if (const auto* c = std::get_if<Furniture::Chapter>(&kind)) {
      running_title_ = c->subheading.empty() ? c->heading : c->subheading;
    }
    const bool opens =
        chapter || part || matter || std::holds_alternative<Furniture::TitlePage>(kind);
    if (st.chapters_recto && opens && right_hand_start(section, chapter) && first_body) {
      // The contents then start on the recto after that blank verso, and
      // the body still follows them on a recto: no blank leaf is wasted.
      out_.front = out_.pages.size();
    }
    if ((chapter || part) && !body_started_) {
      page_ = 1;
      body_started_ = true;
    }

    const Space space = opener_space(section);
    std::vector<double> advances(count);
    std::vector<double> end_needs(count);
    for (std::size_t i = 0; i < count; ++i) {
      const Line& line = section.lines[i];
      double a = i > 0 && section.places[i].line == 0 ? paragraph_start(line) : pitch_;
      if (line.picture) {
        a += line.picture->height;
      } else if (line.size) {
        a = std::max(a, a - cap_ * body_ + *line.size * cap_);
      }
      advances[i] = a;
      end_needs[i] = line.wrap ? line.wrap->height : 0;
    }
    const double first =
        std::max(text_height_ - space.sink - space.reduction + (pitch_ - cap_ * body_), pitch_);
    const double other = text_height_ + (pitch_ - cap_ * body_);
    const auto places = std::span<const flow::Place>(section.places).first(count);
    std::vector<flow::Page> pages =
        flow::paginate(places, advances, end_needs, {.keep_before = 2, .keep_after = 2},
                       {.first = first, .other = other});
    if (pages.empty()) pages.push_back(flow::Page{.start = 0, .end = 0});

    entry(section);

    const bool spreads = st.fill_pages && (chapter || plain);
    const bool numbered =
        chapter || plain || part || (matter && body_started_ && !unnumbered_kind(matter->kind));
    const bool full_page_art =
        st.chapter_art.placement == "fullPage" && !st.chapter_art.file.empty();
    for (std::size_t k = 0; k < pages.size(); ++k) {
      const flow::Page& page = pages[k];
      double extra = 0;
      if (spreads && k + 1 < pages.size() && page.end - page.start >= 2) {
        double sum = 0;
        for (std::size_t i = page.start; i < page.end; ++i) sum += advances[i];
        const double adjust = page.start > 0 && section.places[page.start].line == 0
                                  ? paragraph_start(section.lines[page.start]) - pitch_
                                  : 0;
        const double left = (k == 0 ? first : other) - (sum - adjust);
        if (left > 0) extra = left / static_cast<double>(page.end - page.start - 1);
      }

      pdf::Canvas canvas;
      const double x0 = this->x0();
      double y = k == 0 ? g_.top + space.sink : g_.top;
      if (k == 0) y = opener(canvas, section, y, x0);
      draw_lines(canvas, section, page, y, extra, x0);

      const bool opener_page = chapter && k == 0;
      if ((chapter || plain) && !opener_page) running_head(canvas, st, x0);
      const bool drop_folio = st.drop_folio && !full_page_art;
      if (numbered && (!opener_page || drop_folio)) folio(canvas, st, x0);
      push(std::move(canvas));
    }
  }

  const font::Fonts& fonts_;
  const Geometry& g_;
  const doc::Document& document_;
  const ornament::Ornaments& ornaments_;
  const PictureSizes& pictures_;
  const double body_;
  const double cap_;         // κ, capital height of the roman body face, em
  const double descent_;     // δ, its descent, em
  const double pitch_;       // C
  const double para_start_;  // D
  const double measure_;
  const double text_height_;
  const double bleed_y_;
  const double safe_;

  Rendered out_;
  std::size_t page_ = 1;
  bool body_started_ = false;
  bool front_set_ = false;
  std::string running_title_;
};

double draw_ornament(pdf::Canvas& canvas,
                     std::string_view name,
                     const doc::CustomOrnament& custom,
                     const ornament::Ornaments& ornaments,
                     const Geometry& geometry,
                     double scale,
                     double size,
                     double x0,
                     double y) {
  const auto key = ornament_key(name, custom);
  if (!key) return y;
  const auto found = ornaments.find(key->key);
  if (found == ornaments.end()) return y;
  const auto& art = found->second;
  const double drawn = scale * key->width_em * size;
  const double factor = drawn / art.width;
  canvas.art.push_back(pdf::Art{
      .ops = art.ops, .x = x0 + (geometry.measure() - drawn) / 2, .y = y, .scale = factor});
  return y + art.height * factor + kOrnamentAir * size;
}

double chapter_ornament_height(const doc::PrintStyle& style,
                               const ornament::Ornaments& ornaments,
                               double size) {
  const auto key = ornament_key(style.look.chapter.ornament, style.custom_ornaments.chapter);
  if (!key) return 0;
  const auto found = ornaments.find(key->key);
  if (found == ornaments.end()) return 0;
  const auto& art = found->second;
  return size * (key->width_em * 1.2 * style.chapter_ornament_scale) / art.width * art.height;
}

Rendered render(std::vector<Section> sections,
                const font::Fonts& fonts,
                const Geometry& geometry,
                const doc::Document& document,
                double leading,
                double indent_em,
                const ornament::Ornaments& ornaments,
                const PictureSizes& pictures) {
  Pager pager(fonts, geometry, document, leading, indent_em, ornaments, pictures);
  for (Section& section : sections) pager.add(section);
  return pager.finish();
}

Pager::Pager(const font::Fonts& fonts,
             const Geometry& geometry,
             const doc::Document& document,
             double leading,
             double indent_em,
             const ornament::Ornaments& ornaments,
             const PictureSizes& pictures)
    : renderer_(std::make_unique<Renderer>(
          fonts, geometry, document, leading, indent_em, ornaments, pictures)) {}

Pager::~Pager() = default;

void Pager::add(Section& section) { renderer_->add(section); }

std::span<const pdf::Canvas> Pager::pages() const { return renderer_->pages(); }

pdf::Canvas Pager::take(std::size_t i) { return renderer_->take(i); }

std::size_t Pager::before_contents() const { return renderer_->before_contents(); }

Rendered Pager::finish() { return renderer_->finish(); }

}  // namespace typeset::layout
