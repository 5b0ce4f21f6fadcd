// The PDF writer's tests share one fixture: the roman and italic body faces,
// a shaper for them, a folder for the files, and poppler's command-line tools
// (pdfinfo, pdffonts, pdftotext, pdfimages, pdftoppm) and MuPDF's mutool to
// read the files as readers do.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "../testdata/read_fixture.hpp"
#include "../testdata/shaped_run.hpp"
#include "typeset/font.hpp"
#include "typeset/pdf/writer.hpp"

namespace typeset::pdf::fixture {

namespace fs = std::filesystem;
using doc::Style;
using Bytes = std::vector<std::uint8_t>;

constexpr Style roman{};
constexpr Style italic{.italic = true};

inline Bytes face_bytes(const char* file) {
  return read_fixture(fs::path(QUILL_RESOURCES) / "fonts" / file);
}

class PdfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pdf-writer-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    faces_ = {{roman, face_bytes("eb-garamond-400-normal.ttf")},
              {italic, face_bytes("eb-garamond-400-italic.ttf")}};
    ASSERT_TRUE(shaper_.add(roman, faces_[0].second));
    ASSERT_TRUE(shaper_.add(italic, faces_[1].second));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the PDF and returns its path.
  fs::path save(const Bytes& pdf, const std::string& name = "book.pdf") const {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    return path;
  }

  // Runs a reader's tool on `path`, standard error included in the output.
  static std::string tool(const std::string& command,
                          const fs::path& path,
                          const std::string& tail = "") {
    const std::string line = command + " '" + path.string() + "' " + tail + " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
      char buffer[4096];
      std::size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
      ::pclose(pipe);
    }
    return out;
  }

  Placed run(Style style, const std::string& text, double size, double x, double y) const {
    return testdata::shaped_run(shaper_, style, text, size, x, y);
  }

  Bytes write(const Writer& writer,
              const std::vector<Canvas>& pages,
              std::string_view title = "",
              std::string_view author = "") const {
    const Result<Bytes> pdf = writer.write(pages, title, author);
    EXPECT_TRUE(pdf) << (pdf ? "" : pdf.error());
    return pdf ? pdf.value() : Bytes{};
  }

  fs::path dir_;
  std::vector<FaceFile> faces_;
  font::Fonts shaper_{11};
};

// The file's bytes as text, without its creation date, which is the only
// part allowed to differ between two writes of one book.
inline std::string without_date(const std::vector<std::uint8_t>& pdf) {
  const std::string text(pdf.begin(), pdf.end());
  return std::regex_replace(text, std::regex(R"(/CreationDate \(D:[0-9Z+'-]*\))"), "");
}

}  // namespace typeset::pdf::fixture
