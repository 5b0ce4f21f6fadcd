// Smart punctuation: typewriter quotes and dots in the book's text become
// typographic ones before a paragraph is shaped. Straight double quotes open
// (U+201C) or close (U+201D); straight single quotes open (U+2018) or become
// apostrophes (U+2019), also before a list of elided words; three full stops
// become an ellipsis (U+2026). Nothing else changes.
//
// Character classes (letters, digits, numbers, white space) come from the
// Unicode tables through ICU, never from the process locale.
//
// Also the small UTF-8 helpers the text stages share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/doc.hpp"

namespace typeset::punctuation {

// Rewrites one text. `previous` is the character before its first one; 0
// stands for the start of a paragraph and U+000A for a hard line break.
// `following` is the character after its last one, 0 for the end of the
// paragraph.
std::string smarten(std::string_view text, char32_t previous, char32_t following = 0);

// Rewrites the runs of one paragraph, carrying the previous character from
// run to run. A link whose text is its own address is left as it is; a hard
// break run is copied unchanged and counts as a line feed for what follows.
// Marks and links are kept.
std::vector<doc::Run> smarten_runs(const std::vector<doc::Run>& runs);

// One character decoded from UTF-8. Malformed bytes decode one at a time as
// U+FFFD, so every byte of a text belongs to exactly one character.
struct Decoded {
  char32_t c = 0;
  std::size_t length = 0;  // bytes, 1 to 4
};
Decoded decode(std::string_view text, std::size_t at);
// Whether `decode` finds no malformed bytes in `text`.
bool valid_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t c);

// Unicode White_Space (tab, line feed, space, EN SPACE...) except the
// no-break spaces U+00A0, U+2007 and U+202F, which keep a word together.
bool is_breaking_space(char32_t c);
// A to Z, a to z, or from U+00AA on a character Unicode calls alphabetic.
bool is_letter(char32_t c);

}  // namespace typeset::punctuation
