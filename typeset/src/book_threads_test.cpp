// The jobs give the same bytes whatever the number of threads, and a
// preview drawn on several threads still writes and reports its pages one
// by one in list order, every one before it answers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "../testdata/raster/pictures.hpp"
#include "../testdata/temp_folder.hpp"
#include "threads.hpp"
#include "typeset/book.hpp"
#include "typeset/raster.hpp"

namespace typeset::book {
namespace {

namespace fs = std::filesystem;

const fs::path resources = QUILL_RESOURCES;

using Folder = TempFolder;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A book with every kind of page: title page, contents, parts, chapters with
// drop caps, scene breaks, italics and pictures.
std::string book_json() {
  const std::string sentence =
      "She walked along the \\\"harbour wall\\\" while the lamps came on, one by one, "
      "and nobody said a word about the letters. ";
  std::string blocks = R"({"type": "titlePage", "title": "Threads", "author": "Ann Author"})";
  for (int c = 1; c <= 9; ++c) {
    if (c % 4 == 1) {
      blocks += R"(, {"type": "partBreak", "text": "Part )" + std::to_string(c / 4 + 1) + "\"}";
    }
    blocks += R"(, {"type": "chapterBreak", "id": "c)" + std::to_string(c) +
              R"(", "heading": "Chapter )" + std::to_string(c) +
              R"(", "subheading": "The Long Evening"})";
    for (int p = 0; p < 7; ++p) {
      if (p == 4) blocks += R"(, {"type": "sceneBreak", "text": "* * *"})";
      std::string text;
      for (int s = 0; s <= (p * 3 + c) % 6; ++s) text += sentence;
      blocks += R"(, {"type": "paragraph", "runs": [{"text": ")" + text +
                R"("}, {"text": "in italics", "italic": true}, {"text": "."}]})";
    }
    if (c == 2 || c == 5 || c == 7) {
      blocks += R"(, {"type": "image", "name": "plate)" + std::to_string(c) +
                R"(.png", "alt": "", "placement": "half"})";
    }
  }
  return R"({"title": "Threads", "author": "Ann Author", "wordCount": 6000, "blocks": [)" + blocks +
         "]}";
}

const std::string style_json = R"({"contents": true})";

// How many of the page images show a plate: a pixel of their red and blue.
std::size_t pages_with_plates(const std::vector<std::string>& files) {
  std::size_t pages = 0;
  for (const std::string& file : files) {
    const std::optional<raster::Art> art = raster::decode_png(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    if (!art) continue;
    for (std::size_t i = 0; i + 3 < art->pixels.size(); i += 4) {
      if (art->pixels[i] == 200 && art->pixels[i + 2] == 30) {
        ++pages;
        break;
      }
    }
  }
  return pages;
}

class Threads : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bundle_.path() / "images");
    // Several pictures, so that they are decoded on several threads.
    for (const int c : {2, 5, 7}) {
      const auto shade = static_cast<std::uint8_t>(c * 30);
      const auto plate =
          test_pictures::make_rgba_png(40, static_cast<std::uint32_t>(20 + c),
                                       test_pictures::solid(40, 20 + c, {200, shade, 30, 255}));
      std::ofstream(bundle_.path() / "images" / ("plate" + std::to_string(c) + ".png"),
                    std::ios::binary)
          .write(reinterpret_cast<const char*>(plate.data()),
                 static_cast<std::streamsize>(plate.size()));
    }
  }

  struct Outcome {
    std::vector<std::string> calls;  // "count page name", in call order
    std::vector<std::string> names;
    std::vector<std::string> files;  // the bytes of each file named, in order
    std::string error;
  };

  Outcome draw(const fs::path& dir, std::vector<std::size_t> wanted, unsigned threads) {
    Outcome out;
    auto pages = preview(
        book_json(), style_json, resources, bundle_.path(), 30, wanted, dir,
        [&](const Drawn& d) {
          // The file is there, whole, when its page is reported.
          EXPECT_TRUE(d.restart || fs::exists(dir / d.name)) << d.name;
          out.calls.push_back((d.count ? std::to_string(*d.count) : "-") + " " +
                              std::to_string(d.page) + " " + d.name);
        },
        Options{.threads = threads});
    if (!pages) {
      out.error = pages.error();
      return out;
    }
    out.names = pages.value().names;
    for (const auto& name : out.names) out.files.push_back(read_file(dir / name));
    return out;
  }

  Folder bundle_;
};

TEST_F(Threads, APdfIsTheSameWithOneThreadAndWithEight) {
  auto pdf = [&](unsigned threads) {
    std::vector<std::string> warnings;
    auto bytes = render(book_json(), style_json, resources, bundle_.path(), warnings,
                        Options{.threads = threads});
    EXPECT_TRUE(bytes) << bytes.error();
    EXPECT_TRUE(warnings.empty());
    if (!bytes) return std::string();
    const std::string text(bytes.value().begin(), bytes.value().end());
    // The only difference allowed: the moment the file was made.
    return std::regex_replace(text, std::regex(R"(/CreationDate \(D:[0-9Z+'-]*\))"), "");
  };
  const std::string one = pdf(1);
  EXPECT_GT(one.size(), 1000u);
  EXPECT_EQ(one, pdf(8));
}

TEST_F(Threads, PreviewPagesAreTheSameAndReportedInOrderWithOneThreadOrEight) {
  struct Case {
    std::string name;
    std::vector<std::size_t> wanted;
  };
  const Case cases[] = {{"every page", {}}, {"repeats and strays", {5, 1, 5, 999, 0, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder one_dir;
    Folder eight_dir;
    const Outcome one = draw(one_dir.path(), c.wanted, 1);
    const Outcome eight = draw(eight_dir.path(), c.wanted, 8);
    ASSERT_EQ(one.error, "");
    ASSERT_EQ(eight.error, "");
    ASSERT_FALSE(one.names.empty());
    EXPECT_EQ(one.calls, eight.calls);
    EXPECT_EQ(one.names, eight.names);
    ASSERT_EQ(one.files.size(), eight.files.size());
    for (std::size_t i = 0; i < one.files.size(); ++i) {
      EXPECT_FALSE(one.files[i].empty());
      EXPECT_TRUE(one.files[i] == eight.files[i]) << one.names[i];
    }
    // Every picture was decoded and drawn, whichever thread decoded it.
    if (c.wanted.empty()) {
      EXPECT_EQ(pages_with_plates(eight.files), 3u);
    }
    // One call per page drawn, in the order drawn.
    ASSERT_EQ(eight.calls.size(), eight.names.size());
    for (std::size_t i = 0; i < eight.names.size(); ++i) {
      EXPECT_TRUE(eight.calls[i].ends_with(" " + eight.names[i])) << eight.calls[i];
    }
  }
}

// A page that cannot be written ends the drawing there, with threads too:
// the pages before it stay written and reported, nothing after it is. The
// first page is drawn on the job's own thread, the others by workers.
TEST_F(Threads, AFailedPageEndsTheDrawingInOrder) {
  for (const std::size_t failing : {std::size_t{1}, std::size_t{4}}) {
    for (const unsigned threads : {1u, 8u}) {
      SCOPED_TRACE(std::to_string(failing) + " with " + std::to_string(threads));
      Folder dir;
      const std::string name = page_name(failing);
      fs::create_directory(dir.path() / name);
      const Outcome drawn = draw(dir.path(), {}, threads);
      EXPECT_EQ(drawn.error, name + ": Is a directory");
      ASSERT_EQ(drawn.calls.size(), failing - 1);
      if (failing > 1) {
        EXPECT_TRUE(drawn.calls.back().ends_with(" " + page_name(failing - 1)));
      }
      for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_LE(entry.path().filename().string(), name);
      }
    }
  }
}

// Work that throws on a helper thread does not end the process: every
// thread is joined and the exception is thrown again on the calling thread,
// where the job's handler turns it into its message.
TEST(RunOnThreads, AnExceptionOnAHelperReachesTheCallingThread) {
  font::Fonts fonts(11);
  std::atomic<int> ran{0};
  auto work = [&](font::Fonts& mine) {
    ++ran;
    if (&mine != &fonts) throw std::runtime_error("out of room");
  };
  try {
    run_on_threads(4, fonts, work);
    ADD_FAILURE() << "nothing was thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "out of room");
  }
  EXPECT_EQ(ran.load(), 4);
}

}  // namespace
}  // namespace typeset::book
