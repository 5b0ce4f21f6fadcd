// The section walk: the book's blocks, in order, become sections of set
// lines.
//
// One current section is always open. Openers (title page, part, matter
// item, full-page picture) close it and open the next under a copy of its
// style; a chapter break opens a section under the book's own style with
// the chapter's overrides, so a chapter's settings reach the part page that
// follows it but never the next chapter. Text blocks append their lines to
// the current section, each line with its place: the paragraph number,
// which every paragraph unit (paragraph, heading, scene break, quote
// paragraph, verse line, list item, picture line) raises by one, and the
// line's index within its paragraph. A full-page picture sets the number
// back to 0, since its plain section starts a fresh run of pages.
//
// State carried from block to block:
//  - indent next: a paragraph after a paragraph is indented; after any
//    other block it is not.
//  - chapter start: from a chapter break to the next paragraph, which may
//    get a drop cap.
//  - after scene break: the next paragraph's first line takes the scene
//    break's space instead of the usual paragraph space.
//  - a pending wrap: one picture set beside the text, waiting for the
//    paragraphs it narrows; it is attached to the first line of the first
//    paragraph that has one.
//  - an initial carry: a drop cap taller than its paragraph keeps narrowing
//    the lines of the paragraphs after it; a scene break ends it.
// The wrap and the carry ignore section boundaries.
//
// Counts that come from the print style or a picture's proportions (the
// lines beside a drop cap, the lines beside a wrap) may be arbitrarily
// large. They are clamped before anything is allocated from them: no
// paragraph is given more narrowed line widths than it can possibly have
// lines (every line holds at least one character), and the remainder is
// kept as a count; a drop cap is never deeper than a page's text block.
#include <unicode/uchar.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "typeset/layout/sections.hpp"
#include "typeset/numeric.hpp"
#include "typeset/punctuation.hpp"

namespace typeset::layout {
namespace {

constexpr doc::Style kRoman{.bold = false, .italic = false, .role = doc::Role::Body};
constexpr doc::Style kInitialFace{.bold = false, .italic = false, .role = doc::Role::Initial};

bool is_plain(const Section& section) {
  return std::holds_alternative<Furniture::Plain>(section.furniture.kind);
}

// Unicode White_Space, the no-break spaces included: a drop cap is the
// first visible character.
bool is_white(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }

// The opening quotation marks a chapter's first paragraph may start with:
// straight and curly, single and double, low-9 and the guillemets. The mark
// is pulled into the drop cap with the letter after it; a dash, a bracket or
// any other character before the letter means no drop cap.
bool opens_quotation(char32_t c) {
  switch (c) {
    case U'"':
    case U'\'':
    case U'\u2018':
    case U'\u201A':
    case U'\u201C':
    case U'\u201E':
    case U'\u00AB':
    case U'\u2039':
      return true;
    default:
      return false;
  }
}

// Bytes of leading white space.
std::size_t leading_white(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const punctuation::Decoded d = punctuation::decode(text, i);
    if (!is_white(d.c)) break;
    i += d.length;
  }
  return i;
}

// Readers take a drop initial with the rest of its word: the first piece
// beside it reads the letter in front of its own text (with a space when
// the letter is a word of its own, as in "I am"), and the initial, drawn on
// a baseline of its own, reads as nothing. `rest` are the paragraph's runs
// after the letter.
void read_with(Piece& letter, Piece& next, const std::vector<doc::Run>& rest) {
  const bool same_word = !rest.empty() && !rest.front().hard_break && !rest.front().text.empty() &&
                         leading_white(rest.front().text) == 0;
  std::string prefix = letter.text;
  if (!same_word) prefix += ' ';
  next.text.insert(0, prefix);
  for (std::uint32_t& c : next.shaped.clusters) c += static_cast<std::uint32_t>(prefix.size());
  letter.unread = true;
}

std::uint8_t align_of(const std::optional<doc::Align>& align) {
  if (!align) return align_default;
  return *align == doc::Align::Center ? align_center : align_right;
}

// More lines than `set` can make of these runs: a line holds at least one
// item, an item at least one character, and smart punctuation never adds
// characters.
std::size_t line_bound(const std::vector<doc::Run>& runs) {
  std::size_t bytes = 1;
  for (const auto& run : runs) bytes += run.text.size();
  return bytes;
}

// `count` narrowed lines, then the full measure.
linebreak::Widths narrowed(std::size_t count, double offset, double width, double measure) {
  linebreak::Widths widths{.lines = {}, .rest = {.offset = 0, .width = measure}};
  widths.lines.assign(count, linebreak::Measure{.offset = offset, .width = width});
  return widths;
}

std::string decimal(std::size_t n) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, n);
  return std::string(buffer, r.ptr);
}

struct Wrap {
  std::string name;
  double width = 0;
  double height = 0;
  std::size_t lines_left = 0;
  bool left = false;
  bool placed = false;
};

struct Carry {
  bool on = false;
  std::size_t lines_left = 0;
  double width = 0;  // the letter's shaped width
  double gap = 0;
};

class Walker {
 public:
  Walker(const doc::PrintStyle& style,
         font::Fonts& fonts,
         const Geometry& geometry,
         const ornament::Ornaments& ornaments,
         const PictureSizes& pictures,
         unsigned threads)
      : style_(style),
        fonts_(fonts),
        ornaments_(ornaments),
        pictures_(pictures),
        body_(fonts.body_pt()),
        measure_(geometry.measure()),
        space_(fonts.space()),
        hyphen_(fonts.shape(kRoman, "-").width),
        verse_style_(style),
        typed_style_(style),
        deepest_initial_(deepest_initial(style, fonts, geometry)),
        threads_(threads) {
    verse_style_.justified = false;
    typed_style_.look.smart_punctuation = false;
    current_.style = style;
  }

  ~Walker() { stop_setting(); }
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  // Walks the blocks, handing each section to `take` as soon as it is
  // closed.
  void run(const doc::Document& document, const std::function<void(Section)>& take) {
    if (threads_ > 1) set_ahead(document.blocks);
    for (block_ = 0; block_ < document.blocks.size(); ++block_) {
      std::visit([this](const auto& b) { on(b); }, document.blocks[block_].kind);
      hand_over(take);
    }
    close();
    hand_over(take);
    stop_setting();
  }

 private:
  // The most lines a drop cap may reach down: its capitals then span the
  // text block's height. Without a positive line pitch there is no limit.
  static std::size_t deepest_initial(const doc::PrintStyle& style,
                                     const font::Fonts& fonts,
                                     const Geometry& geometry) {
    const double pitch = style.leading * fonts.body_pt();
    if (!(pitch > 0) || !std::isfinite(pitch)) return std::numeric_limits<std::size_t>::max();
    const double room = geometry.text_height() - fonts.cap_height() * fonts.body_pt();
    return std::max<std::size_t>(2, saturate<std::size_t>(std::floor(room / pitch)) + 1);
  }

  void close() {
    if (!current_.lines.empty() || !is_plain(current_)) sections_.push_back(std::move(current_));
  }

  void hand_over(const std::function<void(Section)>& take) {
    for (Section& section : sections_) take(std::move(section));
    sections_.clear();
  }

  void append(std::vector<Line> lines) {
    for (std::size_t j = 0; j < lines.size(); ++j) {
      current_.lines.push_back(std::move(lines[j]));
      current_.places.push_back(flow::Place{.para = para_, .line = j});
    }
  }

  std::vector<Line> set_runs(const std::vector<doc::Run>& runs,
                             std::uint8_t align,
                             const linebreak::Widths& widths,
                             const doc::PrintStyle& style,
                             double indent) {
    return set(runs, align, widths, style, indent, space_, hyphen_, fonts_);
  }

  linebreak::Widths full() const { return narrowed(0, 0, measure_, measure_); }

  // Sets every paragraph ahead, on `threads_` threads beside the walk, with
  // the arguments the walk gives a paragraph in the common case: its own
  // runs, the full measure, and the indent that follows from the block
  // before it. The threads claim paragraphs in book order and the walk
  // waits only for the one it reaches, so sections (and pages) come while
  // later paragraphs are still being set. The walk takes such a result only
  // where its own arguments turn out the same (no drop cap, no carried
  // initial, no picture beside it), and sets the rest itself; setting
  // depends on nothing but its arguments and the faces, so the sections
  // come out the same as when the walk sets everything.
  void set_ahead(const std::vector<doc::Block>& blocks) {
    ahead_.assign(blocks.size(), std::nullopt);
    ahead_indent_.assign(blocks.size(), 0);
    ahead_done_.assign(blocks.size(), 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (!std::holds_alternative<doc::Block::Paragraph>(blocks[i].kind)) continue;
      todo_.push_back(i);
      // A paragraph after a paragraph is indented, after anything else not.
      if (i > 0 && std::holds_alternative<doc::Block::Paragraph>(blocks[i - 1].kind)) {
        ahead_indent_[i] = style_.indent_em * body_;
      }
    }
    setters_.reserve(threads_);
    for (unsigned t = 0; t < threads_; ++t) {
      setters_.emplace_back([this, &blocks] { set_some(blocks); });
    }
  }

  // One setting thread: claims the next paragraph, sets it with faces of
  // its own, and marks it done. Each thread writes only the entries of the
  // paragraphs it claimed.
  void set_some(const std::vector<doc::Block>& blocks) {
    try {
      font::Fonts fonts = fonts_.sibling();
      const linebreak::Widths widths = full();
      for (std::size_t k = next_.fetch_add(1); k < todo_.size() && !stopping_;
           k = next_.fetch_add(1)) {
        const std::size_t i = todo_[k];
        const auto& p = std::get<doc::Block::Paragraph>(blocks[i].kind);
        ahead_[i] = set(p.runs, align_of(p.align), widths, style_, ahead_indent_[i], space_,
                        hyphen_, fonts);
        {
          const std::lock_guard lock(ahead_mutex_);
          ahead_done_[i] = 1;
        }
        ahead_ready_.notify_all();
      }
    } catch (...) {
      {
        const std::lock_guard lock(ahead_mutex_);
        if (!ahead_thrown_) ahead_thrown_ = std::current_exception();
      }
      ahead_ready_.notify_all();
    }
  }

  // Waits until the paragraph of block `i` has been set ahead; an exception
  // of a setting thread is thrown again here, on the walk's thread.
  void wait_ahead(std::size_t i) {
    std::unique_lock lock(ahead_mutex_);
    ahead_ready_.wait(lock, [&] { return ahead_done_[i] != 0 || ahead_thrown_; });
    if (ahead_done_[i] == 0) std::rethrow_exception(ahead_thrown_);
  }

  void stop_setting() {
    stopping_ = true;
    setters_.clear();  // joins them
  }

  // --- openers ---

  // The display type of openers gets the smart punctuation of the text,
  // each text on its own: the contents and the running heads take their
  // titles from here.
  std::string display(const std::string& text) const {
    return style_.look.smart_punctuation ? punctuation::smarten(text, 0) : text;
  }

  void on(const doc::Block::TitlePage& b) {
    open(sections_, current_,
         {Furniture::TitlePage{.title = display(b.title), .author = display(b.author)}});
    indent_next_ = false;
  }

  void on(const doc::Block::PartBreak& b) {
    open(sections_, current_, {Furniture::Part{.text = display(b.text)}});
    indent_next_ = false;
  }

  void on(const doc::Block::MatterBreak& b) {
    open(sections_, current_, {Furniture::Matter{.kind = b.kind, .title = display(b.title)}});
    indent_next_ = false;
  }

  void on(const doc::Block::ChapterBreak& b) {
    close();
    current_ = Section{.furniture = {Furniture::Chapter{.heading = display(b.heading),
                                                        .subheading = display(b.subheading)}},
                       .lines = {},
                       .places = {},
                       .style = style_.resolved(b.overrides)};
    chapter_start_ = true;
    indent_next_ = false;
  }

  // --- text ---

  void on(const doc::Block::SceneBreak& b) {
    // The current section's style, so a chapter's scene ornament applies.
    const doc::PrintStyle& style = current_.style;
    const auto& custom = style.custom_ornaments.scene;
    std::optional<LineOrnament> shown;
    if (!custom.file.empty()) {
      shown = LineOrnament{.name = custom.file,
                           .width = style.scene_ornament_scale * custom.width_em * body_};
    } else if (const auto builtin = ornament::art(style.look.scene_break.ornament)) {
      shown = LineOrnament{.name = style.look.scene_break.ornament,
                           .width = style.scene_ornament_scale * builtin->width_em * body_};
    }
    Line line{.space_before = style.look.scene_break.gap_em, .x = 0, .align = align_center};
    if (shown) {
      line.natural = shown->width;
      if (const auto found = ornaments_.find(shown->name); found != ornaments_.end()) {
        // The drawn height, as a size whose capitals are that tall.
        const auto& art = found->second;
        line.size = shown->width * art.height / art.width / 0.65;
      }
      line.ornament = std::move(shown);
    } else {
      font::Shaped shaped = fonts_.shape(kRoman, b.text);
      line.natural = shaped.width;
      line.pieces.push_back(Piece{.text = b.text, .shaped = std::move(shaped), .style = kRoman});
    }
    std::vector<Line> lines;
    lines.push_back(std::move(line));
    append(std::move(lines));
    ++para_;
    indent_next_ = false;
    after_scene_ = true;
    carry_.on = false;
  }

  std::optional<Initial> initial(const std::vector<doc::Run>& runs) const {
    const auto& chapter = current_.style.look.chapter;
    std::size_t first = runs.size();
    for (std::size_t r = 0; r < runs.size(); ++r) {
      // A hard break's text is never set, so it cannot hold the letter.
      if (!runs[r].hard_break && leading_white(runs[r].text) < runs[r].text.size()) {
        first = r;
        break;
      }
    }
    if (first == runs.size()) return std::nullopt;
    const std::string_view text =
        std::string_view(runs[first].text).substr(leading_white(runs[first].text));
    std::size_t marks = 0;
    while (marks < text.size()) {
      const punctuation::Decoded d = punctuation::decode(text, marks);
      if (!opens_quotation(d.c)) break;
      marks += d.length;
    }
    if (marks == text.size()) return std::nullopt;
    const punctuation::Decoded d = punctuation::decode(text, marks);
    if (!punctuation::is_letter(d.c)) return std::nullopt;
    const std::size_t length = marks + d.length;

    Initial out;
    out.letter = std::string(text.substr(0, length));
    out.lines = std::min(std::max<std::size_t>(chapter.drop_cap_lines, 2), deepest_initial_);
    const double pitch = style_.leading * body_;
    const double lines_over = static_cast<double>(out.lines - 1);
    if (chapter.drop_cap == "sunken") {
      // Its capitals reach from the first line's cap height down to the
      // baseline of the last line beside it.
      const double c = fonts_.cap_height();
      out.size = (body_ * c + lines_over * pitch) / c;
      out.drop = lines_over * pitch;
      out.gap = 0.1 * body_;
    } else {
      out.size = static_cast<double>(out.lines) * body_;
      if (chapter.drop_cap == "raised") out.lines = 1;
    }
    out.shaped = fonts_.shape_with(kInitialFace, out.letter, out.size);

    doc::Run rest = runs[first];
    rest.text = std::string(text.substr(length));
    if (!rest.text.empty()) out.runs.push_back(std::move(rest));
    out.runs.insert(out.runs.end(), runs.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                    runs.end());
    return out;
  }

  void on(const doc::Block::Paragraph& b) {
    std::optional<Initial> cap;
    if (chapter_start_ && current_.style.look.chapter.drop_cap != "none") {
      // Smartened whole before the initial is taken, so that the mark in
      // the initial and the quotes and apostrophes after it are those of
      // the whole paragraph ("I'm" keeps its apostrophe without its "I").
      // The rest is then set as it stands.
      cap = initial(style_.look.smart_punctuation ? punctuation::smarten_runs(b.runs) : b.runs);
    }
    const std::vector<doc::Run>& runs = cap ? cap->runs : b.runs;
    const doc::PrintStyle& setting = cap ? typed_style_ : style_;
    const double indent = indent_next_ && !cap ? style_.indent_em * body_ : 0;
    const std::size_t bound = line_bound(runs);

    linebreak::Widths widths = full();
    double beside = 0;  // the drop cap's width and gap
    if (cap) {
      beside = cap->shaped.width + cap->gap;
      widths = narrowed(std::min(cap->lines, bound), beside, measure_ - beside, measure_);
    } else if (carry_.on) {
      const double carried = carry_.width + carry_.gap;
      widths = narrowed(std::min(carry_.lines_left, bound), carried, measure_ - carried, measure_);
    } else if (wrap_) {
      const double room = body_ + wrap_->width;
      widths = narrowed(std::min(wrap_->lines_left, bound), wrap_->left ? room : 0, measure_ - room,
                        measure_);
    }

    std::vector<Line> lines;
    std::optional<std::vector<Line>>* ahead = block_ < ahead_.size() ? &ahead_[block_] : nullptr;
    if (ahead != nullptr) wait_ahead(block_);
    if (ahead != nullptr && *ahead && !cap && indent == ahead_indent_[block_] &&
        widths.lines.empty() && widths.rest == full().rest) {
      lines = std::move(**ahead);
    } else {
      lines = set_runs(runs, align_of(b.align), widths, setting, indent);
    }
    if (ahead != nullptr) ahead->reset();
    if (after_scene_ && !lines.empty()) lines.front().space_before = style_.look.scene_break.gap_em;

    if (!cap && wrap_) {
      // A paragraph without lines leaves the wrap waiting for the next.
      if (!wrap_->placed && !lines.empty()) {
        lines.front().wrap = LineWrap{.name = wrap_->name,
                                      .width = wrap_->width,
                                      .height = wrap_->height,
                                      .left = wrap_->left};
        wrap_->placed = true;
      }
      wrap_->lines_left -= std::min(wrap_->lines_left, lines.size());
      if (wrap_->lines_left == 0) wrap_.reset();
    }
    if (cap) {
      if (cap->lines > lines.size()) {
        carry_ = Carry{.on = true,
                       .lines_left = cap->lines - lines.size(),
                       .width = cap->shaped.width,
                       .gap = cap->gap};
      } else {
        carry_.on = false;
      }
      if (!lines.empty()) {
        Line& first = lines.front();
        Piece letter{.size = cap->size,
                     .text = cap->letter,
                     .shaped = cap->shaped,
                     .gap = cap->gap,
                     .drop = cap->drop,
                     .style = kInitialFace};
        if (!first.pieces.empty()) read_with(letter, first.pieces.front(), cap->runs);
        first.pieces.insert(first.pieces.begin(), std::move(letter));
        first.x -= beside;
        first.size = cap->size;
      }
    } else if (carry_.on) {
      if (carry_.lines_left > lines.size()) {
        carry_.lines_left -= lines.size();
      } else {
        carry_.on = false;
      }
    }

    append(std::move(lines));
    ++para_;
    indent_next_ = true;
    after_scene_ = false;
    chapter_start_ = false;
  }

  void on(const doc::Block::Heading& b) {
    append(set_runs(b.runs, align_center, full(), style_, 0));
    ++para_;
    indent_next_ = false;
  }

  void on(const doc::Block::Quote& b) {
    const linebreak::Widths widths = narrowed(0, 0, measure_ - 4 * body_, measure_ - 4 * body_);
    for (std::size_t k = 0; k < b.paragraphs.size(); ++k) {
      const auto& paragraph = b.paragraphs[k];
      std::vector<Line> lines =
          set_runs(paragraph.runs, align_of(paragraph.align), widths, style_, 0);
      for (auto& line : lines) line.x += 2 * body_;
      if (k > 0 && !lines.empty()) {
        lines.front().space_before = style_.leading - fonts_.cap_height() + 0.5;
      }
      append(std::move(lines));
      ++para_;
    }
    indent_next_ = false;
  }

  void on(const doc::Block::Verse& b) {
    const linebreak::Widths widths = narrowed(0, 0, measure_ - 2 * body_, measure_ - 2 * body_);
    for (std::size_t k = 0; k < b.lines.size(); ++k) {
      std::vector<Line> lines = set_runs(b.lines[k], align_default, widths, verse_style_, 0);
      for (auto& line : lines) line.x += 2 * body_;
      if (k > 0 && !lines.empty()) lines.front().space_before = 0.0;
      append(std::move(lines));
      ++para_;
    }
    indent_next_ = false;
  }

  void on(const doc::Block::List& b) {
    for (std::size_t k = 0; k < b.items.size(); ++k) {
      // The EN SPACE is white space to paragraph setting: the marker is set
      // as a word followed by an ordinary word space.
      std::vector<doc::Run> runs;
      runs.reserve(b.items[k].size() + 1);
      runs.push_back(doc::Run{.text = b.ordered ? decimal(k + 1) + ".\u2002" : "\u2022\u2002"});
      runs.insert(runs.end(), b.items[k].begin(), b.items[k].end());
      std::vector<Line> lines = set_runs(runs, align_default, full(), style_, 0);
      if (k > 0 && !lines.empty()) lines.front().space_before = 0.0;
      append(std::move(lines));
      ++para_;
    }
    indent_next_ = false;
  }

  void on(const doc::Block::Image& b) {
    indent_next_ = false;
    if (b.placement == "page") {
      // The picture's size is not needed: it gets a page of its own.
      open(sections_, current_, {Furniture::Picture{.name = b.name}});
      open(sections_, current_, {Furniture::Plain{}});
      para_ = 0;
      return;
    }
    const PictureSize* size = find_picture(pictures_, b.name);
    if (!size) return;  // an unreadable picture is left out (a pending wrap stays)
    if (b.placement == "wrapLeft" || b.placement == "wrapRight") {
      const double width = 0.35 * measure_;
      const double height = width * size->height / size->width;
      const double lines = std::ceil((0.5 * body_ + height) / (body_ * style_.leading));
      wrap_ = Wrap{.name = b.name,
                   .width = width,
                   .height = height,
                   .lines_left = std::max<std::size_t>(saturate<std::size_t>(lines), 1),
                   .left = b.placement == "wrapLeft",
                   .placed = false};
      return;
    }
    const double scale = b.placement == "half" ? 0.5 : b.placement == "small" ? 0.3 : 1.0;
    const double width = scale * measure_;
    const double height = width * size->height / size->width;
    std::vector<Line> lines(1);
    lines.front() = Line{.picture = LinePicture{.name = b.name, .width = width, .height = height},
                         .x = (measure_ - width) / 2,
                         .natural = width,
                         .align = align_default};
    append(std::move(lines));
    ++para_;
  }

  const doc::PrintStyle& style_;
  font::Fonts& fonts_;
  const ornament::Ornaments& ornaments_;
  const PictureSizes& pictures_;
  const double body_;
  const double measure_;
  const double space_;
  const double hyphen_;
  doc::PrintStyle verse_style_;  // the job's style, never justified
  doc::PrintStyle typed_style_;  // the job's style, text set as it stands
  const std::size_t deepest_initial_;
  const unsigned threads_;

  // Paragraphs set ahead, by block index, with the indent each was set
  // with; empty unless the walk runs on several threads.
  std::vector<std::optional<std::vector<Line>>> ahead_;
  std::vector<double> ahead_indent_;
  std::vector<char> ahead_done_;   // guarded by ahead_mutex_
  std::vector<std::size_t> todo_;  // the blocks set ahead, in order
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stopping_{false};
  std::mutex ahead_mutex_;
  std::condition_variable ahead_ready_;
  std::exception_ptr ahead_thrown_;
  std::size_t block_ = 0;  // the block being walked

  std::vector<Section> sections_;
  Section current_;
  std::size_t para_ = 0;
  bool indent_next_ = false;
  bool chapter_start_ = false;
  bool after_scene_ = false;
  std::optional<Wrap> wrap_;
  Carry carry_;
  // Last, so that they are joined before anything they use goes.
  std::vector<std::jthread> setters_;
};

}  // namespace

const PictureSize* find_picture(const PictureSizes& pictures, std::string_view name) {
  const auto found = pictures.find(name);
  if (found == pictures.end()) return nullptr;
  const PictureSize& size = found->second;
  const bool usable =
      std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
  return usable ? &size : nullptr;
}

void open(std::vector<Section>& sections, Section& current, Furniture furniture) {
  if (!current.lines.empty() || !is_plain(current)) {
    Section next{.furniture = {}, .lines = {}, .places = {}, .style = current.style};
    sections.push_back(std::move(current));
    current = std::move(next);
  }
  current.furniture = std::move(furniture);
}

std::vector<Section> walk(const doc::Document& document,
                          const doc::PrintStyle& style,
                          font::Fonts& fonts,
                          const Geometry& geometry,
                          const ornament::Ornaments& ornaments,
                          const PictureSizes& pictures,
                          unsigned threads) {
  std::vector<Section> sections;
  walk_into(document, style, fonts, geometry, ornaments, pictures, threads,
            [&sections](Section section) { sections.push_back(std::move(section)); });
  return sections;
}

void walk_into(const doc::Document& document,
               const doc::PrintStyle& style,
               font::Fonts& fonts,
               const Geometry& geometry,
               const ornament::Ornaments& ornaments,
               const PictureSizes& pictures,
               unsigned threads,
               const std::function<void(Section)>& take) {
  Walker(style, fonts, geometry, ornaments, pictures, threads).run(document, take);
}

}  // namespace typeset::layout
