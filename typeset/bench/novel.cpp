// The generated novel. A small xorshift generator with a fixed seed picks the
// words, so the text does not depend on the standard library's distributions
// (which differ between implementations) and the page count stays the same
// from run to run.
#include "novel.hpp"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace quill_bench {
namespace {

using Json = nlohmann::ordered_json;

// All choices in a novel draw from one generator, so a draw added, dropped or moved changes all
// the text after it. The seed must not be 0: shifts and xors of 0 give 0 for ever.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  // A number from 0 to n − 1.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // Both ends are included: between(3, 9) is 3 + below(7), so 3 to 9. Needs lo <= hi, as the
  // subtraction is unsigned.
  std::size_t between(std::size_t lo, std::size_t hi) { return lo + below(hi - lo + 1); }

 private:
  std::uint64_t state_;
};

constexpr std::array<std::string_view, 96> vocabulary{
    "the",
    "of",
    "and",
    "a",
    "to",
    "in",
    "she",
    "he",
    "was",
    "her",
    "his",
    "that",
    "it",
    "with",
    "for",
    "on",
    "at",
    "as",
    "had",
    "but",
    "they",
    "from",
    "by",
    "not",
    "harbour",
    "lantern",
    "afternoon",
    "remembered",
    "quietly",
    "window",
    "across",
    "through",
    "merchant's",
    "letters",
    "evening",
    "shoreline",
    "beneath",
    "carriage",
    "whispered",
    "distance",
    "understood",
    "towards",
    "everything",
    "nothing",
    "morning",
    "question",
    "hesitated",
    "staircase",
    "it's",
    "couldn't",
    "wouldn't",
    "sea",
    "light",
    "house",
    "road",
    "rain",
    "door",
    "hands",
    "voice",
    "silence",
    "extraordinary",
    "particularly",
    "unremarkable",
    "lighthouse",
    "correspondence",
    "grandmother",
    "apprehension",
    "neighbourhood",
    "1887",
    "seventeen",
    "old",
    "long",
    "small",
    "cold",
    "dark",
    "bright",
    "slowly",
    "again",
    "still",
    "once",
    "never",
    "always",
    "perhaps",
    "before",
    "after",
    "between",
    "under",
    "over",
    "against",
    "without",
    "within",
    "behind",
    "beyond",
    "around",
    "upon",
};

// Each entry is two words long; `paragraph` counts on that when it adds 2 for the speaker.
constexpr std::array<std::string_view, 6> speakers{"she said",    "he said",       "Ada replied",
                                                   "Tomas asked", "she whispered", "he answered"};

// Works on ASCII alone, where a small letter lies 32 above its capital ('h' is 104, 'H' 72). A
// word that starts with a digit, such as "1887", stays as it is.
std::string capitalised(std::string_view word) {
  std::string out(word);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 32);
  return out;
}

// A sentence of `n` words without its final stop.
std::string sentence(Random& random, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view word = vocabulary[random.below(vocabulary.size())];
    if (i == 0) {
      out += capitalised(word);
    } else {
      out += ' ';
      out += word;
      // No comma follows the first or the last word; `paragraph` puts its own punctuation after
      // the last. The length test comes first, so the last word uses up no draw.
      if (i + 1 < n && random.below(9) == 0) out += ',';
    }
  }
  return out;
}

// Appended rather than `"c" + std::to_string(n)`: GCC 12 at -O3 misreads
// that temporary and warns of an impossible overlapping copy.
std::string numbered(std::string_view prefix, std::size_t n) {
  std::string out(prefix);
  out += std::to_string(n);
  return out;
}

Json run(std::string text, bool italic = false) {
  Json r = Json::object();
  r["text"] = std::move(text);
  // Written only when set, since the reader takes an absent key as false.
  if (italic) r["italic"] = true;
  return r;
}

Json block(std::string_view type) {
  Json b = Json::object();
  b["type"] = type;
  return b;
}

// One paragraph of about `words` words; returns the words it used.
std::size_t paragraph(Random& random, std::size_t words, Json& blocks) {
  Json runs = Json::array();
  std::size_t used = 0;
  std::string text;
  // One paragraph in three is dialogue. It ignores `words` and runs to between 9 and 25 words,
  // speaker included.
  const bool dialogue = random.below(3) == 0;
  if (dialogue) {
    // "Words words," she said. "More words."
    const std::size_t first = random.between(3, 9);
    const std::size_t second = random.between(4, 14);
    text = "\"" + sentence(random, first) + ",\" " +
           std::string(speakers[random.below(speakers.size())]) + ". \"" +
           sentence(random, second) + (random.below(4) == 0 ? "?\"" : ".\"");
    used = first + second + 2;
    runs.push_back(run(text));
  } else {
    while (used < words) {
      // The cap lets a paragraph overshoot by at most 3 words: with 40 wanted and 35 used, the
      // sentence has at most 8. At least one word is still wanted here, so n is never below 4 and
      // the loop always ends.
      const std::size_t n = std::min<std::size_t>(random.between(6, 18), words - used + 3);
      // Italics need roman text before them, so a paragraph never opens with an italic run.
      if (random.below(5) == 0 && !text.empty()) {
        // A stretch in italics inside the paragraph.
        runs.push_back(run(text + " "));
        text.clear();
        runs.push_back(run(sentence(random, n), true));
        // The stop that closes the italic sentence is roman and starts the next run. It also
        // leaves `text` non-empty, so the run pushed after the loop has something in it.
        text = ".";
      } else {
        if (!text.empty()) text += ' ';
        text += sentence(random, n) + ".";
      }
      used += n;
    }
    runs.push_back(run(text));
  }
  Json p = block("paragraph");
  p["runs"] = std::move(runs);
  blocks.push_back(std::move(p));
  return used;
}

}  // namespace

// `chapters` must be at least 1, as it is a divisor below.
Novel novel(std::size_t words, std::size_t chapters) {
  Random random(0x5eed'2026'0001ULL);
  Novel out;
  out.chapters = chapters;
  Json blocks = Json::array();

  Json title = block("titlePage");
  title["title"] = "The Lighthouse Letters";
  title["author"] = "Ada Quill";
  blocks.push_back(std::move(title));
  Json dedication = block("matterBreak");
  dedication["title"] = "Dedication";
  dedication["kind"] = "dedication";
  blocks.push_back(std::move(dedication));
  Json line = block("paragraph");
  // `array` is spelled out because bare braces around a single object may be taken as a copy of
  // that object, not as a list of one.
  line["runs"] = Json::array({run("For everyone who kept a light on.", true)});
  line["align"] = "center";
  blocks.push_back(std::move(line));

  // Rounded up, so that the chapters together never fall short of `words`.
  const std::size_t per_chapter = (words + chapters - 1) / chapters;
  // Also rounded up: 40 chapters give 14, so parts open at c = 0, 14 and 28. Very few chapters can
  // give fewer than three parts; 4 give two.
  const std::size_t part_every = (chapters + 2) / 3;
  constexpr std::size_t scenes = 4;
  for (std::size_t c = 0; c < chapters; ++c) {
    if (c % part_every == 0) {
      ++out.parts;
      Json part = block("partBreak");
      part["text"] = numbered("Part ", out.parts);
      blocks.push_back(std::move(part));
    }
    Json chapter = block("chapterBreak");
    chapter["id"] = numbered("c", c + 1);
    chapter["heading"] = numbered("Chapter ", c + 1);
    chapter["subheading"] = sentence(random, random.between(2, 4));
    blocks.push_back(std::move(chapter));
    std::size_t used = 0;
    for (std::size_t s = 0; s < scenes; ++s) {
      if (s > 0) {
        Json scene = block("sceneBreak");
        scene["text"] = "* * *";
        blocks.push_back(std::move(scene));
      }
      // Targets count from the chapter's start, so one scene's overshoot shortens the next instead
      // of adding up. With 2,500 words they are 625, 1,250, 1,875 and 2,500; a first scene of 640
      // leaves 610 for the second.
      const std::size_t target = per_chapter * (s + 1) / scenes;
      while (used < target) used += paragraph(random, random.between(40, 120), blocks);
    }
    out.words += used;
  }

  Json document = Json::object();
  document["title"] = "The Lighthouse Letters";
  document["author"] = "Ada Quill";
  // The words generated, not those asked for; headings, subheadings and the dedication are not
  // counted.
  document["wordCount"] = out.words;
  document["blocks"] = std::move(blocks);
  out.document = document.dump();

  Json style = Json::object();
  style["contents"] = true;
  out.print_style = style.dump();
  return out;
}

}  // namespace quill_bench
