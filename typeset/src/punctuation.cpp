// Smart punctuation, one character at a time with one character of context.
//
// The context p is the previous character as it stood in the input: after a
// replaced quote it is the straight quote, after an ellipsis a full stop.
// Between runs it is the last character as written, so a run that starts with
// a straight quote after a run ending in an opening quote sees U+201C.
//
// Double quote: opens after nothing, white space (tab, line feed, space,
// no-break space), an opening bracket, a hyphen, a dash or an opening quote;
// closes after anything else.
// Single quote: an apostrophe after a letter or number, after sentence
// punctuation, before a digit ('95, '80s) and before one of the elided words
// ('tis, 'n', 'em...); otherwise it opens.
// After a hyphen (also the typed "--") or an en or em dash, either quote
// closes when white space, closing punctuation or the end of the paragraph
// follows it, so that an interrupted speech ("I was going to—" he said) ends
// with a closing quote; before anything else it goes on as above, so a dash
// before a quotation (he cried—"Look!") opens it. A single quote after a
// dash before "s", "d" or "ll" ending the word is an apostrophe: the dash
// stands for a name left out ("General ----'s regiment").
#include "typeset/punctuation.hpp"

#include <unicode/uchar.h>

#include <array>
#include <string_view>

namespace typeset::punctuation {

namespace {

constexpr char32_t open_double = U'\u201C';
constexpr char32_t close_double = U'\u201D';
constexpr char32_t open_single = U'\u2018';
constexpr char32_t apostrophe = U'\u2019';
constexpr char32_t ellipsis = U'\u2026';
constexpr char32_t en_dash = U'\u2013';
constexpr char32_t em_dash = U'\u2014';

constexpr std::array<std::u32string_view, 14> elided_words = {
    U"n",    U"em",   U"im",    U"er",    U"tis",   U"til",   U"twas",
    U"till", U"bout", U"twere", U"round", U"cause", U"neath", U"gainst",
};
constexpr std::size_t longest_elided_word = 6;

bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool is_numeric(char32_t c) {
  if (c < 0xB2) return false;
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool is_alphanumeric(char32_t c) { return is_letter(c) || is_ascii_digit(c) || is_numeric(c); }

bool opens_double_quote(char32_t p) {
  switch (p) {
    case 0:
    case U'\t':
    case U'\n':
    case U' ':
    case U'(':
    case U'-':
    case U'[':
    case U'{':
    case U'\u00A0':
    case en_dash:
    case em_dash:
    case open_single:
    case open_double:
      return true;
    default:
      return false;
  }
}

bool is_sentence_punctuation(char32_t c) {
  return c == U'!' || c == U',' || c == U'.' || c == U':' || c == U';' || c == U'?';
}

// What may follow a quote that closes an interrupted speech: closing
// brackets and quotes (Unicode Pe and Pf), sentence punctuation, or another
// straight quote (a nested quotation closing at the same place).
bool is_closing_punctuation(char32_t c) {
  if (is_sentence_punctuation(c) || c == U'"' || c == U'\'') return true;
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_END_PUNCTUATION || type == U_FINAL_PUNCTUATION;
}

bool is_dash(char32_t c) { return c == U'-' || c == en_dash || c == em_dash; }

// `n` is the character after the quote, 0 at the end of the paragraph.
bool closes_after_dash(char32_t p, char32_t n) {
  if (!is_dash(p)) return false;
  return n == 0 || u_isUWhiteSpace(static_cast<UChar32>(n)) != 0 || is_closing_punctuation(n);
}

bool elided_word_follows(std::string_view text, std::size_t at) {
  std::u32string word;
  while (at < text.size()) {
    const Decoded d = decode(text, at);
    if (!is_letter(d.c)) break;
    if (word.size() == longest_elided_word) return false;
    word.push_back(static_cast<char32_t>(u_tolower(static_cast<UChar32>(d.c))));
    at += d.length;
  }
  for (std::u32string_view w : elided_words) {
    if (word == w) return true;
  }
  return false;
}

// After a dash, whether the letters from `at` are "s", "d" or "ll" and end
// the word; `following` is the character after the text.
bool suffix_after_dash(char32_t p, std::string_view text, std::size_t at, char32_t following) {
  if (!is_dash(p)) return false;
  std::u32string word;
  char32_t after = following;
  while (at < text.size()) {
    const Decoded d = decode(text, at);
    if (!is_letter(d.c)) {
      after = d.c;
      break;
    }
    if (word.size() == 2) return false;
    word.push_back(static_cast<char32_t>(u_tolower(static_cast<UChar32>(d.c))));
    at += d.length;
  }
  if (after != 0 && is_letter(after)) return false;
  return word == U"s" || word == U"d" || word == U"ll";
}

bool is_apostrophe(
    char32_t p, char32_t n, std::string_view text, std::size_t next, char32_t following) {
  if (is_alphanumeric(p) || is_sentence_punctuation(p)) return true;
  if (is_ascii_digit(n)) return true;
  if (elided_word_follows(text, next)) return true;
  return closes_after_dash(p, n) || suffix_after_dash(p, text, next, following);
}

// The last character of a non-empty text; U+FFFD when its end is malformed.
char32_t last_char(std::string_view text) {
  std::size_t start = text.size() - 1;
  for (int back = 0;
       back < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80; ++back) {
    --start;
  }
  const Decoded d = decode(text, start);
  return start + d.length == text.size() ? d.c : U'\uFFFD';
}

}  // namespace

Decoded decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(at);
  if (b0 < 0x80) return {b0, 1};
  std::size_t length = 0;
  char32_t c = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1Fu;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0Fu;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07u;
    min = 0x10000;
  } else {
    return {U'\uFFFD', 1};
  }
  if (text.size() - at < length) return {U'\uFFFD', 1};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char b = byte(at + i);
    if ((b & 0xC0) != 0x80) return {U'\uFFFD', 1};
    c = (c << 6) | (b & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  if (c < min || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {U'\uFFFD', 1};
  return {c, length};
}

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode(text, i);
    // A U+FFFD read from one byte is a malformed one; a real U+FFFD takes three.
    if (d.length == 1 && d.c == U'\uFFFD') return false;
    i += d.length;
  }
  return true;
}

void append_utf8(std::string& out, char32_t c) {
  const auto put = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

bool is_breaking_space(char32_t c) {
  // Paragraph setting asks this of every character of the book; in ASCII the
  // white space is tab, line feed, vertical tab, form feed, carriage return
  // and space, so ICU's property lookup is left for the rest.
  if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r');
  if (c == U'\u00A0' || c == U'\u2007' || c == U'\u202F') return false;
  return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

bool is_letter(char32_t c) {
  if (is_ascii_letter(c)) return true;
  return c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) != 0;
}

std::string smarten(std::string_view text, char32_t previous, char32_t following) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  char32_t p = previous;
  std::size_t i = 0;
  while (i < text.size()) {
    const Decoded d = decode(text, i);
    const std::size_t next = i + d.length;
    const auto after = [&] { return next < text.size() ? decode(text, next).c : following; };
    if (d.c == U'"') {
      const bool opens = opens_double_quote(p) && !closes_after_dash(p, after());
      append_utf8(out, opens ? open_double : close_double);
      p = U'"';
    } else if (d.c == U'\'') {
      append_utf8(out, is_apostrophe(p, after(), text, next, following) ? apostrophe : open_single);
      p = U'\'';
    } else if (d.c == U'.' && text.substr(next, 2) == "..") {
      append_utf8(out, ellipsis);
      p = U'.';
      i = next + 2;
      continue;
    } else {
      // Copied byte for byte, so malformed input passes through unchanged.
      out.append(text.substr(i, d.length));
      p = d.c;
    }
    i = next;
  }
  return out;
}

std::vector<doc::Run> smarten_runs(const std::vector<doc::Run>& runs) {
  std::vector<doc::Run> out;
  out.reserve(runs.size());
  // The first character after run i: a hard break reads as a line feed, an
  // empty run is passed over, and 0 is the end of the paragraph.
  const auto following = [&](std::size_t i) -> char32_t {
    for (std::size_t j = i + 1; j < runs.size(); ++j) {
      if (runs[j].hard_break) return U'\n';
      if (!runs[j].text.empty()) return decode(runs[j].text, 0).c;
    }
    return 0;
  };
  char32_t p = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const doc::Run& run = runs[i];
    doc::Run& r = out.emplace_back(run);
    if (run.hard_break) {
      // A break's text is never set; what follows starts a new line.
      p = U'\n';
      continue;
    }
    const bool link_shows_its_address = run.href && *run.href == run.text;
    if (!link_shows_its_address) r.text = smarten(run.text, p, following(i));
    if (!r.text.empty()) p = last_char(r.text);
  }
  return out;
}

}  // namespace typeset::punctuation
