#include "typeset/punctuation.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>
#include <vector>

namespace typeset::punctuation {
namespace {

TEST(Smarten, RewritesQuotesApostrophesAndEllipses) {
  struct Case {
    const char* name;
    const char* text;
    char32_t previous;
    const char* expected;
  };
  const Case cases[] = {
      {"dialogue", "\"Hello,\" she said.", 0, "\u201CHello,\u201D she said."},
      {"quote after a letter closes", "a\"", 0, "a\u201D"},
      {"quote after a space opens", "said \"hi\"", 0, "said \u201Chi\u201D"},
      {"two straight quotes in a row", "\"\"", 0, "\u201C\u201D"},
      {"previous character opens", "\"x", U'(', "\u201Cx"},
      {"previous character closes", "\"", U'a', "\u201D"},
      {"after a no-break space", "\u00AB\u00A0\"x", 0, "\u00AB\u00A0\u201Cx"},
      {"elision", "don't", 0, "don\u2019t"},
      {"elided word at the start", "'tis the season", 0, "\u2019tis the season"},
      {"elided words in capitals", "'Tis 'TWAS 'Gainst", 0, "\u2019Tis \u2019TWAS \u2019Gainst"},
      {"a longer word is no elision", "'tisket", 0, "\u2018tisket"},
      {"rock 'n' roll", "rock 'n' roll", 0, "rock \u2019n\u2019 roll"},
      {"a year", "the '95 season", 0, "the \u201995 season"},
      {"a decade", "the '80s", 0, "the \u201980s"},
      {"single quotation", "'Hello,' she said", 0, "\u2018Hello,\u2019 she said"},
      {"after sentence punctuation", "end.'", 0, "end.\u2019"},
      {"after a non-ASCII letter", "caf\u00E9's", 0, "caf\u00E9\u2019s"},
      {"after a superscript digit", "x\u00B2'", 0, "x\u00B2\u2019"},
      {"lone quote at the end after a space", "he said '", 0, "he said \u2018"},
      {"ellipsis", "Wait...", 0, "Wait\u2026"},
      {"four stops", "Wait....", 0, "Wait\u2026."},
      {"two stops stay", "a..b", 0, "a..b"},
      {"ellipsis before a quote", "so...\"", 0, "so\u2026\u201D"},
      // An interrupted speech closes; a dash before a quotation still opens.
      {"em dash at the end", "\"I was going to\u2014\"", 0, "\u201CI was going to\u2014\u201D"},
      {"en dash at the end", "\"Wait\u2013\"", 0, "\u201CWait\u2013\u201D"},
      {"dash before closing punctuation", "(\"no\u2014\")", 0, "(\u201Cno\u2014\u201D)"},
      {"dash before a comma", "\"but\u2014\", he", 0, "\u201Cbut\u2014\u201D, he"},
      {"dash before a word opens", "said\u2014\"yes\"", 0, "said\u2014\u201Cyes\u201D"},
      {"single quote after a dash at the end", "'stop\u2014'", 0, "\u2018stop\u2014\u2019"},
      {"nested quotes after a dash", "\"she said 'wait\u2014'\"", 0,
       "\u201Cshe said \u2018wait\u2014\u2019\u201D"},
      {"other text untouched", "a -- b, \u2014 c", 0, "a -- b, \u2014 c"},
      {"malformed bytes pass through", "\xFF\"", 0, "\xFF\u201D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(smarten(c.text, c.previous), c.expected);
  }
}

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
