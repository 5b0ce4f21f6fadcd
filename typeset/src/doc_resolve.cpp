// A chapter's overrides applied to the book's print style, and the debug text
// of the face key.
#include <string>

#include "typeset/doc.hpp"

namespace typeset::doc {

PrintStyle PrintStyle::resolved(const ChapterOverrides* overrides) const {
  // Every member is a value type, so the copy shares nothing with *this.
  PrintStyle out = *this;
  if (overrides == nullptr) return out;
  // Presence alone decides: an empty text or a zero replaces like any value,
  // and a record replaces the whole target even where its own texts are empty.
  const ChapterOverrides& o = *overrides;
  if (o.art) out.chapter_art = *o.art;
  if (o.verso) out.chapter_verso = *o.verso;
  if (o.ornament) out.look.chapter.ornament = *o.ornament;
  if (o.scene_ornament) out.look.scene_break.ornament = *o.scene_ornament;
  if (o.drop_cap) out.look.chapter.drop_cap = *o.drop_cap;
  if (o.drop_cap_lines) out.look.chapter.drop_cap_lines = *o.drop_cap_lines;
  return out;
}

PrintStyle PrintStyle::resolved(const std::optional<ChapterOverrides>& overrides) const {
  return resolved(overrides ? &*overrides : nullptr);
}

std::string debug_text(Role role) {
  switch (role) {
    case Role::Body:
      return "Body";
    case Role::Initial:
      return "Initial";
    case Role::Chapter:
      return "Chapter";
    case Role::Part:
      return "Part";
    case Role::Title:
      return "Title";
  }
  return "Role(" + std::to_string(static_cast<unsigned>(role)) + ")";
}

std::string debug_text(const Style& style) {
  std::string s = "Style { bold: ";
  s += style.bold ? "true" : "false";
  s += ", italic: ";
  s += style.italic ? "true" : "false";
  s += ", role: ";
  s += debug_text(style.role);
  s += " }";
  return s;
}

std::string debug_text(std::span<const Style> styles) {
  std::string s = "[";
  for (std::size_t i = 0; i < styles.size(); ++i) {
    if (i > 0) s += ", ";
    s += debug_text(styles[i]);
  }
  s += "]";
  return s;
}

}  // namespace typeset::doc
