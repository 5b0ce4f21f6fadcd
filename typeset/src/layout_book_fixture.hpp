// A test fixture for whole-book layout: the real print faces (EB Garamond)
// at 11 pt on a 6 × 9 in page, the built-in ornaments, openers without drop
// cap or ornament, and `book`, which walks and renders blocks as the engine
// does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "../testdata/font/print_faces.hpp"
#include "typeset/layout/render.hpp"

namespace typeset::layout {

class BookFixture : public ::testing::Test {
 protected:
  BookFixture() : fonts_(11) {
    for (auto& [key, bytes] : print_faces::garamond()) {
      EXPECT_TRUE(fonts_.add(key, std::move(bytes)));
    }
    ornaments_ = ornament::load_all(std::filesystem::path(QUILL_RESOURCES) / "ornaments");
    EXPECT_TRUE(ornaments_.contains("fleuron")) << "the print ornaments are not built";
    style_.look.chapter.drop_cap = "none";
    style_.look.chapter.ornament = "none";
  }

  Geometry geometry() const { return layout::geometry(style_, 100).value(); }

  Rendered book(std::vector<doc::Block> blocks) {
    const doc::Document document{
        .title = "The Book", .author = "Ann Author", .blocks = std::move(blocks), .word_count = 0};
    const Geometry g = geometry();
    const auto sections = walk(document, style_, fonts_, g, ornaments_, pictures_);
    return render(sections, fonts_, g, document, style_.leading, style_.indent_em, ornaments_,
                  pictures_);
  }

  doc::PrintStyle style_;
  font::Fonts fonts_;
  ornament::Ornaments ornaments_;
  PictureSizes pictures_;
};

}  // namespace typeset::layout
