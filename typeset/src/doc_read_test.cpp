// Reading the book document and the print style: every message kind, the
// block rules, null against absence, the array forms and positions.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "typeset/doc.hpp"

namespace typeset::doc {
namespace {

// A document around the given blocks (comma-separated JSON).
std::string doc_with(const std::string& blocks) {
  // The input is pasted in unchecked, so a caller may pass several blocks, broken JSON, or nothing
  // for an empty list. The prefix is 36 characters on one line, so the first block starts at
  // column 37; the expected columns in the Positions test depend on this, and changing the title
  // or author here would shift them. wordCount is left out, so such documents carry its default.
  return R"({"title":"T","author":"A","blocks":[)" + blocks + "]}";
}

// The message without its position; checks the position suffix is there.
template <class T>
std::string fault_of(const Result<T>& r) {
  // A text that reads when it should fail yields this marker, which equals none of the expected
  // messages, so the comparison fails visibly and error() is not asked of a successful result.
  if (r) return "(read without fault)";
  // Anchored at the end so that only the final position counts, not similar words earlier in a
  // message. A line number may not start with 0, while column 0 is accepted. Being static, the
  // pattern is compiled once for each result type this template is used with.
  static const std::regex suffix(" at line [1-9][0-9]* column [0-9]+$");
  std::smatch m;
  // The match object keeps iterators into the searched string, so the string must stay alive until
  // position() has been read below; the named reference sees to that.
  const std::string& e = r.error();
  // The prefix makes the comparison fail for a message that lost its position, even when its
  // wording is right, and the full text still shows up in the test output.
  if (!std::regex_search(e, m, suffix)) return "(no position suffix) " + e;
  return e.substr(0, static_cast<std::size_t>(m.position(0)));
}

// One row of a fault table. The tests that use it compare the message without its position, so
// rows can be added or reworded without counting columns; positions have their own test with
// PositionCase.
struct FaultCase {
  const char* name;
  // The whole text for the document and print style tables, but only the contents of the blocks
  // array in BlockFaults, where doc_with adds the rest.
  std::string input;
  std::string fault;
};

// The order of the names is part of the expected message, not only the set of them. A new, renamed
// or moved block kind has to be changed here too, or the unknown-variant rows in BlockFaults fail.
const std::string all_kinds =
    "`titlePage`, `partBreak`, `matterBreak`, `chapterBreak`, `sceneBreak`, `paragraph`, "
    "`heading`, `quote`, `verse`, `list`, `image`";

// Two wordings separate number faults: -1 is an integer outside the range and so an invalid value,
// while 7.0 and 7e0 are floating point and so an invalid type, although both are whole.
// 18446744073709551616 is 2^64, one past the largest unsigned 64-bit integer, and is therefore
// reported as floating point. A record in array form that is too long fails with "trailing
// characters", because reading straight from the text finds a fifth element where the bracket
// should close.
TEST(DocRead, DocumentFaults) {
  const std::vector<FaultCase> cases = {
      // Missing, first in declaration order; duplicates of declared keys.
      {"no title or author", R"({"blocks":[]})", "missing field `title`"},
      {"no author", R"({"title":"T","blocks":[]})", "missing field `author`"},
      {"no blocks", R"({"title":"T","author":"A"})", "missing field `blocks`"},
      {"title twice", R"({"title":"T","title":"U","author":"A","blocks":[]})",
       "duplicate field `title`"},
      {"wordCount twice", R"({"wordCount":1,"wordCount":1,"title":"T","author":"A","blocks":[]})",
       "duplicate field `wordCount`"},
      // Types.
      {"title a number", R"({"title":5,"author":"A","blocks":[]})",
       "invalid type: integer `5`, expected a string"},
      {"title null", R"({"title":null,"author":"A","blocks":[]})",
       "invalid type: null, expected a string"},
      {"title escaped in message", R"({"title":["x"],"author":"A","blocks":[]})",
       "invalid type: sequence, expected a string"},
      {"author a map", R"({"title":"T","author":{},"blocks":[]})",
       "invalid type: map, expected a string"},
      {"wordCount null", R"({"title":"T","author":"A","blocks":[],"wordCount":null})",
       "invalid type: null, expected a non-negative integer"},
      {"wordCount negative", R"({"title":"T","author":"A","blocks":[],"wordCount":-1})",
       "invalid value: integer `-1`, expected a non-negative integer"},
      {"wordCount with fraction", R"({"title":"T","author":"A","blocks":[],"wordCount":7.0})",
       "invalid type: floating point `7.0`, expected a non-negative integer"},
      {"wordCount with exponent", R"({"title":"T","author":"A","blocks":[],"wordCount":7e0})",
       "invalid type: floating point `7.0`, expected a non-negative integer"},
      {"wordCount past 64 bits",
       R"({"title":"T","author":"A","blocks":[],"wordCount":18446744073709551616})",
       "invalid type: floating point `18446744073709551616.0`, expected a non-negative integer"},
      {"wordCount a string", R"({"title":"T","author":"A","blocks":[],"wordCount":"7\"\n"})",
       R"(invalid type: string "7\"\n", expected a non-negative integer)"},
      {"wordCount a boolean", R"({"title":"T","author":"A","blocks":[],"wordCount":true})",
       "invalid type: boolean `true`, expected a non-negative integer"},
      {"blocks a map", R"({"title":"T","author":"A","blocks":{}})",
       "invalid type: map, expected a sequence"},
      {"blocks null", R"({"title":"T","author":"A","blocks":null})",
       "invalid type: null, expected a sequence"},
      {"document a string", R"("book")",
       R"(invalid type: string "book", expected struct Document)"},
      {"document null", "null", "invalid type: null, expected struct Document"},
      // Array form of a record read straight from the text.
      {"array too short", R"(["T"])", "invalid length 1, expected struct Document with 4 elements"},
      {"array empty", "[]", "invalid length 0, expected struct Document with 4 elements"},
      {"array too long", R"(["T","A",[],0,1])", "trailing characters"},
      // After the value.
      {"second value", R"({"title":"T","author":"A","blocks":[]} {})", "trailing characters"},
      {"trailing garbage", R"({"title":"T","author":"A","blocks":[]}x)", "trailing characters"},
      // Numbers beyond the double range never become infinity, also when dropped.
      {"huge number in a dropped key", R"({"x":1e400,"title":"T","author":"A","blocks":[]})",
       "number out of the 64-bit float range"},
      {"huge negative number", R"({"x":-1e400,"title":"T","author":"A","blocks":[]})",
       "number out of the 64-bit float range"},
      // Straight reading stops at the first fault in text order.
      {"type fault before a later syntax error", R"({"title":5,"author":tru)",
       "invalid type: integer `5`, expected a string"},
  };
  for (const FaultCase& c : cases) {
    // All rows run through the same statement, so the row's name in the trace is what tells a
    // reader which input failed.
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists every row
    // that a change to the reader has broken.
    EXPECT_EQ(fault_of(read_document(c.input)), c.fault);
  }
}

// For an array that is too short, the length in the message is the index of the first required
// element that is missing, not the number of elements given. In ["image","a.png"] the name has
// index 0, the optional alt at index 1 is skipped, and the required placement at index 2 is
// missing, hence length 2. In the same way ["chapterBreak"] skips the optional id and reports
// length 1 for the heading. For an array that is too long, the length is the number of elements
// given, and the expected number includes the optional ones.
TEST(DocRead, BlockFaults) {
  // The order of keys in an input matters in many rows. Held faults come out in text order, so a
  // bad run placed before a bad level is the one reported. Missing keys come out in declaration
  // order instead, so a heading with neither key names `level`. An alignment map has its name
  // checked before its value, so {"left":5} complains about `left` and not about the 5.
  const std::vector<FaultCase> cases = {
      // The tag.
      {"block a number", "5", "invalid type: integer `5`, expected internally tagged enum Block"},
      {"block null", "null", "invalid type: null, expected internally tagged enum Block"},
      {"unknown kind", R"({"type":"poem"})",
       "unknown variant `poem`, expected one of " + all_kinds},
      {"kind differs in case", R"({"type":"Paragraph","runs":[]})",
       "unknown variant `Paragraph`, expected one of " + all_kinds},
      {"type a number", R"({"type":3})", "invalid type: integer `3`, expected variant identifier"},
      {"type null", R"({"type":null})", "invalid type: null, expected variant identifier"},
      {"no type", R"({"text":"x"})", "missing field `type`"},
      {"type twice", R"({"type":"sceneBreak","text":"x","type":"sceneBreak"})",
       "duplicate field `type`"},
      {"empty array block", "[]", "missing field `type`"},
      {"array block kind a number", "[3]",
       "invalid type: integer `3`, expected variant identifier"},
      // The block rules: `type` is read at once, held keys only after the
      // closing brace; a syntax error in the block beats a held type fault.
      {"type fault before an earlier held fault", R"({"runs":5,"type":"poem"})",
       "unknown variant `poem`, expected one of " + all_kinds},
      {"syntax error beats an earlier held fault", R"({"type":"paragraph","runs":5,"x":tru})",
       "invalid literal"},
      {"held fault of the first block beats a syntax error in the next",
       R"({"type":"paragraph","runs":5},{"type":tru})",
       "invalid type: integer `5`, expected a sequence"},
      {"held faults in text order", R"({"type":"heading","runs":[1],"level":-1})",
       "invalid type: integer `1`, expected struct Run"},
      // Structural kinds.
      {"title page without author", R"({"type":"titlePage","title":"x"})",
       "missing field `author`"},
      {"scene break text twice", R"({"type":"sceneBreak","text":"a","text":"b"})",
       "duplicate field `text`"},
      {"part break without text", R"({"type":"partBreak"})", "missing field `text`"},
      {"matter page kind a number", R"({"type":"matterBreak","title":"x","kind":5})",
       "invalid type: integer `5`, expected a string"},
      {"chapter id null", R"({"type":"chapterBreak","id":null,"heading":"h","subheading":""})",
       "invalid type: null, expected a string"},
      {"chapter without subheading", R"({"type":"chapterBreak","heading":"h"})",
       "missing field `subheading`"},
      {"chapter without headings", R"({"type":"chapterBreak"})", "missing field `heading`"},
      // Array forms of blocks: the kind's name is not counted.
      {"title page array short", R"(["titlePage","T"])",
       "invalid length 1, expected struct variant Block::TitlePage with 2 elements"},
      {"chapter array with name alone", R"(["chapterBreak"])",
       "invalid length 1, expected struct variant Block::ChapterBreak with 4 elements"},
      {"part break array empty", R"(["partBreak"])",
       "invalid length 0, expected struct variant Block::PartBreak with 1 element"},
      {"matter page array empty", R"(["matterBreak"])",
       "invalid length 0, expected struct variant Block::MatterBreak with 2 elements"},
      {"scene break array long", R"(["sceneBreak","a","b"])",
       "invalid length 2, expected 1 element in sequence"},
      {"paragraph array long", R"(["paragraph",[],"center",5])",
       "invalid length 3, expected 2 elements in sequence"},
      {"paragraph array empty", R"(["paragraph"])",
       "invalid length 0, expected struct variant Block::Paragraph with 2 elements"},
      {"heading array short", R"(["heading",2])",
       "invalid length 1, expected struct variant Block::Heading with 2 elements"},
      {"image array with name alone", R"(["image","a.png"])",
       "invalid length 2, expected struct variant Block::Image with 3 elements"},
      {"image array empty", R"(["image"])",
       "invalid length 0, expected struct variant Block::Image with 3 elements"},
      {"quote array long", R"(["quote",[],[]])",
       "invalid length 2, expected 1 element in sequence"},
      // Runs.
      {"run text null", R"({"type":"paragraph","runs":[{"text":null}]})",
       "invalid type: null, expected a string"},
      {"run a number", R"({"type":"paragraph","runs":[1]})",
       "invalid type: integer `1`, expected struct Run"},
      {"run null", R"({"type":"paragraph","runs":[null]})",
       "invalid type: null, expected struct Run"},
      {"run flag a number", R"({"type":"paragraph","runs":[{"bold":1}]})",
       "invalid type: integer `1`, expected a boolean"},
      {"run flag a string", R"({"type":"paragraph","runs":[{"break":"true"}]})",
       R"(invalid type: string "true", expected a boolean)"},
      {"run href a number", R"({"type":"paragraph","runs":[{"href":5}]})",
       "invalid type: integer `5`, expected a string"},
      {"run array of seven", R"({"type":"paragraph","runs":[["a",true,false,false,false,null,1]]})",
       "invalid length 7, expected 6 elements in sequence"},
      {"run key twice", R"({"type":"paragraph","runs":[{"italic":true,"italic":true}]})",
       "duplicate field `italic`"},
      // Paragraphs and alignment.
      {"paragraph without runs", R"({"type":"paragraph","align":"center"})",
       "missing field `runs`"},
      {"runs twice", R"({"type":"paragraph","runs":[],"runs":[]})", "duplicate field `runs`"},
      {"runs a string", R"({"type":"paragraph","runs":"x"})",
       R"(invalid type: string "x", expected a sequence)"},
      {"align left", R"({"type":"paragraph","runs":[],"align":"left"})",
       "unknown variant `left`, expected `center` or `right`"},
      {"align differs in case", R"({"type":"paragraph","runs":[],"align":"Center"})",
       "unknown variant `Center`, expected `center` or `right`"},
      {"align a number", R"({"type":"paragraph","runs":[],"align":1})",
       "invalid type: integer `1`, expected string or map"},
      {"align an array", R"({"type":"paragraph","runs":[],"align":["right"]})",
       "invalid type: sequence, expected string or map"},
      {"align map without key", R"({"type":"paragraph","runs":[],"align":{}})",
       "invalid value: map, expected map with a single key"},
      {"align map with two keys",
       R"({"type":"paragraph","runs":[],"align":{"right":null,"center":null}})",
       "invalid value: map, expected map with a single key"},
      {"align map names before value", R"({"type":"paragraph","runs":[],"align":{"left":5}})",
       "unknown variant `left`, expected `center` or `right`"},
      {"align map value a number", R"({"type":"paragraph","runs":[],"align":{"right":1}})",
       "invalid type: integer `1`, expected unit"},
      {"align map value a full map", R"({"type":"paragraph","runs":[],"align":{"right":{"a":1}}})",
       "invalid type: map, expected unit"},
      // Headings.
      {"heading level 256", R"({"type":"heading","level":256,"runs":[]})",
       "invalid value: integer `256`, expected an integer from 0 to 255"},
      {"heading level -1", R"({"type":"heading","level":-1,"runs":[]})",
       "invalid value: integer `-1`, expected an integer from 0 to 255"},
      {"heading level 2.0", R"({"type":"heading","level":2.0,"runs":[]})",
       "invalid type: floating point `2.0`, expected an integer from 0 to 255"},
      {"heading level a string", R"({"type":"heading","level":"2","runs":[]})",
       R"(invalid type: string "2", expected an integer from 0 to 255)"},
      {"heading without level or runs", R"({"type":"heading"})", "missing field `level`"},
      {"heading without runs", R"({"type":"heading","level":1})", "missing field `runs`"},
      // Lists, verse, quotes, images.
      {"list without ordered", R"({"type":"list","items":[]})", "missing field `ordered`"},
      {"list without items", R"({"type":"list","ordered":true})", "missing field `items`"},
      {"list ordered a number", R"({"type":"list","ordered":1,"items":[]})",
       "invalid type: integer `1`, expected a boolean"},
      {"verse line holding a string", R"({"type":"verse","lines":[["x"]]})",
       R"(invalid type: string "x", expected struct Run)"},
      {"verse lines holding a string", R"({"type":"verse","lines":["x"]})",
       R"(invalid type: string "x", expected a sequence)"},
      {"verse without lines", R"({"type":"verse"})", "missing field `lines`"},
      {"quote without paragraphs", R"({"type":"quote"})", "missing field `paragraphs`"},
      {"quote paragraph empty array", R"({"type":"quote","paragraphs":[[]]})",
       "invalid length 0, expected struct QuoteParagraph with 2 elements"},
      {"quote paragraph a number", R"({"type":"quote","paragraphs":[5]})",
       "invalid type: integer `5`, expected struct QuoteParagraph"},
      {"quote paragraph array long", R"({"type":"quote","paragraphs":[[[],"right",1]]})",
       "invalid length 3, expected 2 elements in sequence"},
      {"quote paragraph without runs", R"({"type":"quote","paragraphs":[{"align":"right"}]})",
       "missing field `runs`"},
      {"image without name", R"({"type":"image","placement":"full"})", "missing field `name`"},
      {"image without either", R"({"type":"image"})", "missing field `name`"},
      {"image without placement", R"({"type":"image","name":"a.png"})",
       "missing field `placement`"},
      {"image alt null", R"({"type":"image","name":"a","alt":null,"placement":"full"})",
       "invalid type: null, expected a string"},
      // Chapter overrides, read from held keys.
      {"overrides a number",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":5})",
       "invalid type: integer `5`, expected struct ChapterOverrides"},
      {"overrides key twice",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":{"dropCap":"none","dropCap":"raised"}})",
       "duplicate field `dropCap`"},
      {"overrides drop-cap lines negative",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":{"dropCapLines":-2}})",
       "invalid value: integer `-2`, expected a non-negative integer"},
      {"overrides drop-cap lines fraction",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":{"dropCapLines":2.5}})",
       "invalid type: floating point `2.5`, expected a non-negative integer"},
      {"overrides ornament a boolean",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":{"ornament":false}})",
       "invalid type: boolean `false`, expected a string"},
      {"overrides array of seven",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":[null,null,null,null,null,null,1]})",
       "invalid length 7, expected 6 elements in sequence"},
      {"overrides art array long",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":{"art":["a.png","mark","x"]}})",
       "invalid length 3, expected 2 elements in sequence"},
      {"overrides verso array long",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":{"verso":["a","b","c","d"]}})",
       "invalid length 4, expected 3 elements in sequence"},
      {"overrides art file a number",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":{"art":{"file":5}}})",
       "invalid type: integer `5`, expected a string"},
      {"overrides art a string",
       R"({"type":"chapterBreak","heading":"h","subheading":"","overrides":{"art":"a.png"}})",
       R"(invalid type: string "a.png", expected struct ChapterArt)"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // doc_with supplies a valid title and author, so the fault can only come from the blocks. The
    // text it puts in front shifts the columns, which does not matter here because fault_of
    // removes the position.
    EXPECT_EQ(fault_of(read_document(doc_with(c.input))), c.fault);
  }
}

// The print style is read straight from the text, unlike the held keys of a block, and this shows
// in arrays that are too long. The chapter art ["a.png","mark","x"] gives "trailing characters"
// here, but "invalid length 3, expected 2 elements in sequence" inside a chapter's overrides. No
// row expects a missing key at the top level; only the margins report one, since all four sides
// must be given together.
TEST(DocRead, PrintStyleFaults) {
  // The last row holds 22 elements that fit the fields in declaration order, then a 23rd, the 0,
  // that causes the fault. If PrintStyle gains a field, the row needs a matching element before
  // the 0; otherwise the 0 is read as that field and the row no longer tests an array that is too
  // long. The row for the look works the same way with six elements and a seventh.
  const std::vector<FaultCase> cases = {
      {"print style a number", "5", "invalid type: integer `5`, expected struct PrintStyle"},
      {"body size a string", R"({"bodyPt":"11"})",
       R"(invalid type: string "11", expected a number)"},
      {"leading null", R"({"leading":null})", "invalid type: null, expected a number"},
      {"frame null", R"({"chapterFrame":null})",
       "invalid type: null, expected struct ChapterFrame"},
      {"page a number", R"({"page":5})", "invalid type: integer `5`, expected struct PageSetup"},
      {"folio twice", R"({"folio":"none","folio":"none"})", "duplicate field `folio`"},
      {"nested key twice", R"({"page":{"bleed":true,"bleed":false}})", "duplicate field `bleed`"},
      {"margins without bottom", R"({"page":{"margins":{"inside":1,"outside":1,"top":1}}})",
       "missing field `bottom`"},
      {"margins empty", R"({"page":{"margins":{}}})", "missing field `inside`"},
      {"margins array of three", R"({"page":{"margins":[1,1,1]}})",
       "invalid length 3, expected struct Margins with 4 elements"},
      {"margins array of five", R"({"page":{"margins":[1,1,1,1,1]}})", "trailing characters"},
      {"justified a number", R"({"justified":1})", "invalid type: integer `1`, expected a boolean"},
      {"running head null", R"({"runningHead":null})", "invalid type: null, expected a string"},
      {"chapter art file a number", R"({"chapterArt":{"file":5}})",
       "invalid type: integer `5`, expected a string"},
      {"chapter art placement null", R"({"chapterArt":{"placement":null}})",
       "invalid type: null, expected a string"},
      {"chapter art array long", R"({"chapterArt":["a.png","mark","x"]})", "trailing characters"},
      {"chapter verso a boolean", R"({"chapterVerso":true})",
       "invalid type: boolean `true`, expected struct ChapterVerso"},
      {"custom ornament width a string", R"({"customOrnaments":{"chapter":{"widthEm":"8"}}})",
       R"(invalid type: string "8", expected a number)"},
      {"custom ornaments null", R"({"customOrnaments":null})",
       "invalid type: null, expected struct CustomOrnaments"},
      {"look null", R"({"look":null})", "invalid type: null, expected struct Look"},
      {"look array of seven", R"({"look":[true,{},{},{},{},{},1]})", "trailing characters"},
      {"smart punctuation null", R"({"look":{"smartPunctuation":null}})",
       "invalid type: null, expected a boolean"},
      {"body a string", R"({"look":{"body":"inter"}})",
       R"(invalid type: string "inter", expected struct BodyStyle)"},
      {"chapter font a number", R"({"look":{"chapter":{"fontId":3}}})",
       "invalid type: integer `3`, expected a string"},
      {"drop-cap lines 2.0", R"({"look":{"chapter":{"dropCapLines":2.0}}})",
       "invalid type: floating point `2.0`, expected a non-negative integer"},
      {"drop-cap lines -1", R"({"look":{"chapter":{"dropCapLines":-1}}})",
       "invalid value: integer `-1`, expected a non-negative integer"},
      {"part size a boolean", R"({"look":{"part":{"sizeEm":true}}})",
       "invalid type: boolean `true`, expected a number"},
      {"title page case twice", R"({"look":{"titlePage":{"case":"upper","case":"upper"}}})",
       "duplicate field `case`"},
      {"scene break gap null", R"({"look":{"sceneBreak":{"gapEm":null}}})",
       "invalid type: null, expected a number"},
      {"print style array long",
       R"([{},11,1.5,true,false,true,1.2,"a",{},{},{},{},false,"both",1,1,1,"f",true,true,22,{},0])",
       "trailing characters"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected text must match in full, including the type named after "expected", so renaming
    // a record in the reader's messages breaks these rows.
    EXPECT_EQ(fault_of(read_print_style(c.input)), c.fault);
  }
}

// The reader's own syntax messages; their wording is ours, the point is that
// each malformed text fails with one clear message and a position.
TEST(DocRead, SyntaxFaults) {
  const std::vector<FaultCase> cases = {
      {"empty text", "", "unexpected end of input"},
      {"white space only", " \n\t", "unexpected end of input"},
      {"cut short", R"({"title":)", "unexpected end of input"},
      {"cut inside a string", R"({"title":"T)", "unexpected end of input in a string"},
      {"bare word", R"({"x":hello})", "expected a value"},
      {"bad literal", R"({"x":nul})", "invalid literal"},
      {"single quotes", R"({'x':1})", "expected a key in double quotes"},
      {"missing colon", R"({"x" 1})", "expected `:`"},
      {"missing comma", R"({"x":1 "y":2})", "expected `,` or `}`"},
      {"missing comma in array", R"({"x":[1 2]})", "expected `,` or `]`"},
      {"trailing comma in object", R"({"x":1,})", "trailing comma"},
      {"trailing comma in array", R"({"x":[1,]})", "trailing comma"},
      {"leading zero", R"({"x":01})", "expected `,` or `}`"},
      {"plus sign", R"({"x":+1})", "expected a value"},
      {"bare point", R"({"x":1.})", "invalid number"},
      {"bare exponent", R"({"x":1e})", "invalid number"},
      {"minus alone", R"({"x":-})", "invalid number"},
      {"NaN", R"({"x":NaN})", "expected a value"},
      {"bad escape", R"({"x":"\q"})", "invalid escape"},
      {"bad hex escape", R"({"x":"\u12G4"})", "invalid \\u escape"},
      {"lone high surrogate", R"({"x":"\ud800"})", "lone surrogate in a \\u escape"},
      {"high surrogate then text", R"({"x":"\ud800abcdef"})", "lone surrogate in a \\u escape"},
      {"lone low surrogate", R"({"x":"\udc00"})", "lone surrogate in a \\u escape"},
      {"two high surrogates", R"({"x":"\ud800\ud800"})", "lone surrogate in a \\u escape"},
      {"raw control character", "{\"x\":\"a\tb\"}", "control character in a string"},
      {"invalid UTF-8 byte", "{\"x\":\"\xff\"}", "invalid UTF-8 in a string"},
      {"overlong UTF-8", "{\"x\":\"\xc0\xaf\"}", "invalid UTF-8 in a string"},
      {"UTF-8 surrogate", "{\"x\":\"\xed\xa0\x80\"}", "invalid UTF-8 in a string"},
      {"cut UTF-8", "{\"x\":\"\xe2\x82\"}", "invalid UTF-8 in a string"},
      {"beyond U+10FFFF", "{\"x\":\"\xf4\x90\x80\x80\"}", "invalid UTF-8 in a string"},
      {"invalid UTF-8 in a key", "{\"\xff\":1}", "invalid UTF-8 in a string"},
      {"byte-order mark", "\xef\xbb\xbf{}", "expected a value"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An object with only undeclared keys is a valid print style, so once the syntax is right
    // nothing else can fail. That is why these texts go through this reader and not read_document,
    // which would also ask for a title.
    EXPECT_EQ(fault_of(read_print_style(c.input)), c.fault);
  }
}

// Up to 128 levels of arrays and objects may be open at once, and the 129th is refused. The rows
// sit on both sides of that edge, for values read straight from the text and for values held
// inside a block, so that neither path can start its count anew.
TEST(DocRead, NestingLimitHoldsEverywhere) {
  // Builds arrays nested to the given depth with nothing inside, so nested(2) is [[]]. Each
  // opening bracket adds exactly one level, which keeps the sums below simple.
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  // The print style's own object is level 1.
  EXPECT_TRUE(read_print_style(R"({"x":)" + nested(127) + "}"));
  // The object is level 1 and the arrays bring it to 1 + 128 = 129, one too many; the text before
  // it stopped at 128.
  EXPECT_EQ(fault_of(read_print_style(R"({"x":)" + nested(128) + "}")), "recursion limit exceeded");
  // Inside a block's held keys: document, blocks and block are three levels.
  EXPECT_TRUE(
      read_document(doc_with(R"({"type":"sceneBreak","text":"","x":)" + nested(125) + "}")));
  // Three outer levels and 126 arrays make 129. The block's other keys are complete and valid, so
  // the depth of the dropped key `x` is the only possible fault.
  EXPECT_EQ(fault_of(read_document(
                doc_with(R"({"type":"sceneBreak","text":"","x":)" + nested(126) + "}"))),
            "recursion limit exceeded");
  // Far deeper than the limit: one message, no exhausted stack.
  EXPECT_EQ(fault_of(read_print_style(R"({"x":)" + std::string(1'000'000, '['))),
            "recursion limit exceeded");
  // Objects get their own deep text because they can nest through a different path than arrays.
  // Each round adds five characters and one level, and nothing is ever closed.
  std::string deep_objects;
  for (int i = 0; i < 200'000; ++i) deep_objects += R"({"x":)";
  // The limit has to be met before the end of the text, or the message would be "unexpected end of
  // input". A missing title is not reported either, since missing keys are only known at a closing
  // brace.
  EXPECT_EQ(fault_of(read_document(deep_objects)), "recursion limit exceeded");
  // The same depth inside a held key. This block also lacks its `text`, but the limit comes first,
  // because missing keys wait for the closing brace of the block.
  EXPECT_EQ(fault_of(read_document(
                doc_with(R"({"type":"sceneBreak","x":)" + std::string(1'000'000, '[')))),
            "recursion limit exceeded");
}

// One row with a full message. Unlike FaultCase, the position is part of what is compared, so any
// edit to the input may change the expected column.
struct PositionCase {
  const char* name;
  std::string input;
  // The complete error text with its line and column, both counted from 1 in the rows below.
  std::string message;
};

// The columns can be checked by hand. In {"title":5} the brace is column 1, the key takes 2 to 8,
// the colon is 9 and the value is 10. In the row with two accented letters, each letter is two
// bytes but one column, so the value stands at 19; counting bytes would give 21. In the last row
// the 3 is character 18 of its block, and 36 characters of doc_with come before it, which gives
// 54.
TEST(DocRead, Positions) {
  // The second block is faulty as well, since {} has no type. The message must still be about the
  // first block, which shows that its missing key is reported at its own closing brace, before the
  // next block is read.
  const std::string block_missing_author = doc_with(R"({"type":"titlePage","title":"x"}, {})");
  // find counts from 0 and columns from 1, hence the 1 added. This holds because the text is plain
  // ASCII on a single line and no closing brace comes before that of the first block: the index is
  // 67 and the column 68.
  const std::size_t brace = block_missing_author.find('}') + 1;  // column of the brace
  const std::vector<PositionCase> cases = {
      {"on the faulty value", R"({"title":5})",
       "invalid type: integer `5`, expected a string at line 1 column 10"},
      {"on a later line", "{\n  \"title\": 5\n}",
       "invalid type: integer `5`, expected a string at line 2 column 12"},
      {"columns count characters, not bytes", "{\"x\":\"\xc3\xa9\xc3\xa9\",\"title\":5}",
       "invalid type: integer `5`, expected a string at line 1 column 19"},
      {"missing key at the closing brace", "{\"title\":\"T\"\n}",
       "missing field `author` at line 2 column 1"},
      {"held fault at the end of its block", block_missing_author,
       "missing field `author` at line 1 column " + std::to_string(brace)},
      {"type fault where it stands", doc_with(R"({"runs":5,"type":3})"),
       "invalid type: integer `3`, expected variant identifier at line 1 column 54"},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<Document> r = read_document(c.input);
    // ASSERT stops the test here, because error() below only makes sense for a failed read.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
  }
}

// ---------------------------------------------------------------------------
// What reads, and into what.

Block paragraph(std::vector<Run> runs, std::optional<Align> align = std::nullopt) {
  // The runs are taken by value and moved on, so they are not copied a second time when the block
  // is built. Leaving out the alignment gives an empty optional, which stands for a paragraph with
  // no `align` key.
  return Block{Block::Paragraph{std::move(runs), align}};
}

// The same eleven blocks are written once with keys and once as arrays, and both texts must give
// one expected document. A new block kind belongs in all three places, in the same order.
TEST(DocRead, EveryBlockKindInBothForms) {
  const std::string objects = doc_with(R"(
    {"type":"titlePage","title":"The Book","author":"A. Writer"},
    {"type":"partBreak","text":"Part One"},
    {"type":"matterBreak","title":"Dedication","kind":"dedication"},
    {"type":"chapterBreak","id":"c1","heading":"One","subheading":"",
     "overrides":{"ornament":"star","dropCapLines":2}},
    {"type":"sceneBreak","text":"#"},
    {"type":"paragraph","runs":[{"text":"Hi","bold":true},{"break":true},{"text":"x","href":"https://a"}],
     "align":"center"},
    {"type":"heading","level":2,"runs":[{"text":"H"}]},
    {"type":"quote","paragraphs":[{"runs":[{"text":"q"}],"align":{"right":null}}]},
    {"type":"verse","lines":[[{"text":"l1"}],[]]},
    {"type":"list","ordered":true,"items":[[{"text":"i"}]]},
    {"type":"image","name":"a.png","alt":"An a","placement":"half"})");
  // Array elements follow declaration order, so a later field needs fillers before it: the break
  // flag is the fifth element of a run and the link the sixth, while fields left off at the end
  // keep their defaults. In the overrides, null fills the unset places, with the ornament third
  // and the drop-cap lines sixth. The brackets in the quote are, from the outside in, the list of
  // paragraphs, one paragraph, its runs, and one run.
  const std::string arrays = doc_with(R"(
    ["titlePage","The Book","A. Writer"],
    ["partBreak","Part One"],
    ["matterBreak","Dedication","dedication"],
    ["chapterBreak","c1","One","",[null,null,"star",null,null,2]],
    ["sceneBreak","#"],
    ["paragraph",[["Hi",true],["",false,false,false,true],["x",false,false,false,false,"https://a"]],"center"],
    ["heading",2,[["H"]]],
    ["quote",[[[["q"]],"right"]]],
    ["verse",[[["l1"]],[]]],
    ["list",true,[[["i"]]]],
    ["image","a.png","An a","half"])");

  // The word count keeps its default because neither text has a `wordCount` key.
  Document want{.title = "T", .author = "A"};
  // The doc:: before Run is needed inside a test body: the body is a member of a class derived
  // from testing::Test, which has a member function called Run that would hide the type. The empty
  // braces at the end of the verse are its second line, which has no runs and must be kept, not
  // dropped.
  want.blocks = {
      Block{Block::TitlePage{"The Book", "A. Writer"}},
      Block{Block::PartBreak{"Part One"}},
      Block{Block::MatterBreak{"Dedication", "dedication"}},
      Block{Block::ChapterBreak{"c1", "One", "",
                                ChapterOverrides{.ornament = "star", .drop_cap_lines = 2}}},
      Block{Block::SceneBreak{"#"}},
      paragraph({doc::Run{.text = "Hi", .bold = true}, doc::Run{.hard_break = true},
                 doc::Run{.text = "x", .href = "https://a"}},
                Align::Center),
      Block{Block::Heading{2, {doc::Run{.text = "H"}}}},
      Block{Block::Quote{{QuoteParagraph{{doc::Run{.text = "q"}}, Align::Right}}}},
      Block{Block::Verse{{{doc::Run{.text = "l1"}}, {}}}},
      Block{Block::List{true, {{doc::Run{.text = "i"}}}}},
      Block{Block::Image{"a.png", "An a", "half"}},
  };
  for (const std::string* text : {&objects, &arrays}) {
    const Result<Document> r = read_document(*text);
    // The read must have succeeded before value() is used, and the streamed error shows why it did
    // not.
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r.value(), want);
  }
}

// Inputs that must read to the same document as the first of their group.
TEST(DocRead, SameReadings) {
  const std::vector<std::vector<std::string>> groups = {
      // `type` anywhere; undeclared keys, repeated or not, dropped with any value.
      {doc_with(R"({"type":"sceneBreak","text":"*"})"),
       doc_with(R"({"text":"*","type":"sceneBreak"})"),
       doc_with(R"({"x":[{"y":null}],"text":"*","x":1e-400,"type":"sceneBreak","z":"\u0000"})"),
       R"({"blocks":[{"type":"sceneBreak","text":"*"}],"author":"A","sceneCount":1,"chapterCount":0,"title":"T","wordCount":0})"},
      // Null and absence alike for optional keys.
      {doc_with(R"({"type":"matterBreak","title":"M"})"),
       doc_with(R"({"type":"matterBreak","title":"M","kind":null})"),
       doc_with(R"(["matterBreak","M"])"), doc_with(R"(["matterBreak","M",null])")},
      {doc_with(R"({"type":"paragraph","runs":[{}]})"),
       doc_with(R"({"type":"paragraph","runs":[{"text":"","href":null}],"align":null})"),
       doc_with(R"({"type":"paragraph","runs":[[]]})"),
       doc_with(R"(["paragraph",[{"unknown":{"deep":[1,2,3]}}]])")},
      {doc_with(R"({"type":"chapterBreak","heading":"h","subheading":""})"),
       doc_with(
           R"({"type":"chapterBreak","id":"","heading":"h","subheading":"","overrides":null})"),
       doc_with(R"(["chapterBreak","","h",""])")},
      {doc_with(R"({"type":"image","name":"a","placement":""})"),
       doc_with(R"(["image","a","",""])")},
      // Alignment as a name or a single-key map.
      {doc_with(R"({"type":"paragraph","runs":[],"align":"right"})"),
       doc_with(R"({"type":"paragraph","runs":[],"align":{"right":null}})"),
       doc_with(R"({"type":"paragraph","runs":[],"align":{"right":{}}})")},
      // Escapes, including U+0000 and a surrogate pair.
      {doc_with("{\"type\":\"sceneBreak\",\"text\":\"a\\\"/\\u0000\xf0\x9f\x98\x80\xc3\xa9\"}"),
       doc_with(R"({"type":"sceneBreak","text":"a\"\/\u0000\ud83d\ude00\u00e9"})"),
       doc_with(R"({"t\u0079pe":"sceneBreak","te\u0078t":"a\"\/\u0000\uD83D\uDE00\u00E9"})")},
  };
  for (const auto& group : groups) {
    SCOPED_TRACE(group.front());
    // The first text only sets the reference, so this test alone would miss a mistake that all
    // texts of a group share; the expected values themselves are checked in the tests around it.
    const Result<Document> first = read_document(group.front());
    ASSERT_TRUE(first) << first.error();
    for (const std::string& text : group) {
      // Adds the exact text to the trace, next to the group's first text from the outer loop, so a
      // failure shows both sides of the comparison.
      SCOPED_TRACE(text);
      const Result<Document> r = read_document(text);
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(r.value(), first.value());
    }
  }
}

// The extremes of each range go in and must come out unchanged: empty strings, surrounding spaces,
// heading levels 0 and 255, and the largest unsigned 64-bit word count. Nothing is trimmed,
// clamped or replaced by a default.
TEST(DocRead, ValuesKeptAsGiven) {
  const Result<Document> r =
      read_document(R"({"title":"","author":" a ","wordCount":18446744073709551615,
    "blocks":[{"type":"heading","level":0,"runs":[]},{"type":"heading","level":255,"runs":[]},
              {"type":"paragraph","runs":[{"text":"x","break":true,"href":""}]},
              {"type":"chapterBreak","heading":"h","subheading":"","overrides":{}},
              {"type":"sceneBreak","text":"\u0000"}]})");
  ASSERT_TRUE(r) << r.error();
  const Document& d = r.value();
  EXPECT_EQ(d.title, "");
  EXPECT_EQ(d.author, " a ");
  // This is 2^64 - 1. One more is a fault in DocumentFaults, so the two tests together fix the
  // edge. The U suffix keeps the literal unsigned, as it does not fit a signed 64-bit type.
  EXPECT_EQ(d.word_count, 18446744073709551615U);
  // ASSERT, because the lines below index the blocks directly and a shorter list would be read out
  // of bounds.
  ASSERT_EQ(d.blocks.size(), 5U);
  // std::get throws if the block holds another kind, so this line checks the kind as well as the
  // level.
  EXPECT_EQ(std::get<Block::Heading>(d.blocks[0].kind).level, 0);
  EXPECT_EQ(std::get<Block::Heading>(d.blocks[1].kind).level, 255);
  // A break run keeps what it was given; the line breaker ignores it.
  EXPECT_EQ(std::get<Block::Paragraph>(d.blocks[2].kind).runs.front(),
            (doc::Run{.text = "x", .hard_break = true, .href = ""}));
  // An empty overrides object is present, with every field empty.
  EXPECT_EQ(std::get<Block::ChapterBreak>(d.blocks[3].kind).overrides, ChapterOverrides{});
  // Built from a count and a character, because a plain "\0" literal would convert to an empty
  // string. The comparison therefore also proves that the text was not cut at the zero character.
  EXPECT_EQ(std::get<Block::SceneBreak>(d.blocks[4].kind).text, std::string(1, '\0'));
}

// Number fields accept integers and fractions alike, and integers too large for 64 bits as well.
// The comparisons are exact, with no tolerance, since each text must give the double nearest to
// it.
TEST(DocRead, NumbersAsFloats) {
  const Result<PrintStyle> r = read_print_style(
      R"({"bodyPt":11,"leading":-0,"indentEm":1e-400,"chapterSink":18446744073709551616,
          "sceneOrnamentScale":-9223372036854775808,"partOrnamentScale":1.7976931348623157e308})");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r.value().body_pt, 11.0);
  // The input is -0, written as an integer. Negative and positive zero compare equal, so the sign
  // of the result is not checked here.
  EXPECT_EQ(r.value().leading, 0.0);
  EXPECT_EQ(r.value().indent_em, 0.0);  // too small for a double: zero, not a fault
  // 2^64 is a power of two and so exact as a double. The same digits are a type fault for
  // `wordCount`, which takes only integers.
  EXPECT_EQ(r.value().chapter_sink, 18446744073709551616.0);
  EXPECT_EQ(r.value().scene_ornament_scale, -9223372036854775808.0);
  // The largest finite double must still read; the number range fault begins beyond it, as with
  // 1e400 in DocumentFaults.
  EXPECT_EQ(r.value().part_ornament_scale, 1.7976931348623157e308);
}

}  // namespace
}  // namespace typeset::doc
