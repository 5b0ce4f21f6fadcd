#include "typeset/punctuation.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../testdata/read_fixture.hpp"
#include "doc_json.hpp"

namespace typeset::punctuation {
namespace {

struct SharedCase {
  std::string name, text, previous, following, expected;
};

// The cases the ebook's smart punctuation is held to as well: each a record
// of texts, `previous` and `following` left out when empty.
std::vector<SharedCase> shared_cases() {
  const std::vector<std::uint8_t> bytes =
      read_fixture(std::filesystem::path(QUILL_TESTDATA) / "punctuation" / "quotes.json");
  const std::string text(bytes.begin(), bytes.end());
  doc::json::Parser parser(text);
  doc::json::Value root;
  EXPECT_TRUE(parser.read_value(root) && parser.finish()) << parser.error_message();
  std::vector<SharedCase> cases;
  for (const doc::json::Member& list : root.members) {
    if (list.key != "cases") continue;
    for (const doc::json::Value& item : list.value.items) {
      SharedCase& c = cases.emplace_back();
      for (const doc::json::Member& f : item.members) {
        if (f.key == "name") c.name = f.value.text;
        if (f.key == "text") c.text = f.value.text;
        if (f.key == "previous") c.previous = f.value.text;
        if (f.key == "following") c.following = f.value.text;
        if (f.key == "expected") c.expected = f.value.text;
      }
    }
  }
  return cases;
}

// The first character of a text, 0 for none.
char32_t first_char(std::string_view text) { return text.empty() ? 0 : decode(text, 0).c; }

TEST(Smarten, GivesTheSharedCases) {
  const std::vector<SharedCase> cases = shared_cases();
  ASSERT_GT(cases.size(), 40u);
  for (const SharedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(smarten(c.text, first_char(c.previous), first_char(c.following)), c.expected);
  }
}

TEST(Smarten, PassesMalformedBytesThrough) { EXPECT_EQ(smarten("\xFF\"", 0), "\xFF\u201D"); }

doc::Run text_run(std::string text) {
  doc::Run run;
  run.text = std::move(text);
  return run;
}

doc::Run line_break_run(std::string text = {}) {
  doc::Run run = text_run(std::move(text));
  run.hard_break = true;
  return run;
}

TEST(SmartenRuns, CarriesContextAcrossRuns) {
  struct Case {
    const char* name;
    std::vector<doc::Run> runs;
    std::vector<std::string> expected;
  };
  const doc::Run line_break = line_break_run();
  const Case cases[] = {
      {"bracket then quote", {text_run("("), text_run("\"x")}, {"(", "\u201Cx"}},
      // The first run's quote is written as U+201C, which opens the next.
      {"quote then quote", {text_run("\""), text_run("\"a")}, {"\u201C", "\u201Ca"}},
      {"closing across runs", {text_run("\"Hi"), text_run("\" he")}, {"\u201CHi", "\u201D he"}},
      {"an empty run keeps the context",
       {text_run("a"), text_run(""), text_run("'s")},
       {"a", "", "\u2019s"}},
      {"a line break opens the next quote",
       {text_run("He said:"), line_break, text_run("\"Go.\"")},
       {"He said:", "", "\u201CGo.\u201D"}},
      {"ellipsis across runs", {text_run("so.."), text_run(". \"")}, {"so..", ". \u201C"}},
      // After a dash the next run decides whether a quote ends a speech.
      {"a dash before a quotation in the next run",
       {text_run("he cried\u2014\""), text_run("Look!"), text_run("\"")},
       {"he cried\u2014\u201C", "Look!", "\u201D"}},
      {"a dash ending a speech before an empty run and a space",
       {text_run("\"going\u2014\""), text_run(""), text_run(" he said")},
       {"\u201Cgoing\u2014\u201D", "", " he said"}},
      {"a dash ending a speech before a line break",
       {text_run("\"Wait--\""), line_break, text_run("\"What?\"")},
       {"\u201CWait--\u201D", "", "\u201CWhat?\u201D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<doc::Run> out = smarten_runs(c.runs);
    ASSERT_EQ(out.size(), c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].text, c.expected[i]) << i;
  }
}

TEST(SmartenRuns, LeavesLinksShowingTheirAddressAndKeepsMarks) {
  std::vector<doc::Run> runs = {text_run("See "), text_run("http://x.org/it's..."),
                                text_run("'twas"), line_break_run("\"")};
  runs[0].italic = true;
  runs[1].href = runs[1].text;
  runs[2].bold = true;
  runs[2].strike = true;
  runs[2].href = "http://y.org";
  const std::vector<doc::Run> out = smarten_runs(runs);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], runs[0]);
  EXPECT_EQ(out[1], runs[1]);
  // A link with other text is rewritten; after the untouched link the
  // context is its last character, a full stop.
  EXPECT_EQ(out[2].text, "\u2019twas");
  EXPECT_TRUE(out[2].bold);
  EXPECT_TRUE(out[2].strike);
  EXPECT_EQ(out[2].href, "http://y.org");
  EXPECT_EQ(out[3], runs[3]);
}

TEST(Utf8, DecodesAndEncodesEveryLength) {
  for (char32_t c : {U'a', U'\u00E9', U'\u2019', U'\U0001F600'}) {
    std::string s;
    append_utf8(s, c);
    const Decoded d = decode(s, 0);
    EXPECT_EQ(d.c, c);
    EXPECT_EQ(d.length, s.size());
  }
  for (const char* bad : {"\xC0\x80", "\xE2\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
    SCOPED_TRACE(bad);
    const Decoded d = decode(bad, 0);
    EXPECT_EQ(d.c, U'\uFFFD');
    EXPECT_EQ(d.length, 1u);
    EXPECT_FALSE(valid_utf8(std::string("ok ") + bad));
  }
  // A U+FFFD written in the text is a character like any other.
  EXPECT_TRUE(valid_utf8("a \uFFFD \u2019 \U0001F600"));
  EXPECT_TRUE(valid_utf8(""));
}

// Breaking spaces are Unicode's white space less the three no-break spaces.
// ASCII is answered without ICU, so every code point of the first two UTF-8
// lengths and every non-ASCII space is checked against ICU's own property.
TEST(BreakingSpace, AgreesWithUnicodeWhiteSpace) {
  const auto expected = [](char32_t c) {
    if (c == U'\u00A0' || c == U'\u2007' || c == U'\u202F') return false;
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
  };
  std::vector<char32_t> probes;
  for (char32_t c = 0; c < 0x800; ++c) probes.push_back(c);
  for (char32_t c : {U'\u1680', U'\u2000', U'\u2007', U'\u200A', U'\u200B', U'\u2028', U'\u2029',
                     U'\u202F', U'\u205F', U'\u3000', U'\uFEFF'}) {
    probes.push_back(c);
  }
  for (char32_t c : probes) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_EQ(is_breaking_space(c), expected(c));
  }
  EXPECT_TRUE(is_breaking_space(U' '));
  EXPECT_TRUE(is_breaking_space(U'\t'));
  EXPECT_FALSE(is_breaking_space(U'\u00A0'));
}

}  // namespace
}  // namespace typeset::punctuation
