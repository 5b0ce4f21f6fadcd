// Owning handles for the C libraries the engine uses. C headers are
// included only here, so the other module headers stay plain C++.
//
// Each handle is a unique_ptr whose deleter calls the library's release
// function; wrap a C object where it is created.
#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>

namespace typeset {

template <auto Release>
struct Releaser {
  template <class P>
  void operator()(P* p) const noexcept {
    if (p != nullptr) Release(p);
  }
};

using HbBlob = std::unique_ptr<hb_blob_t, Releaser<hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, Releaser<hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, Releaser<hb_font_destroy>>;
using HbBuffer = std::unique_ptr<hb_buffer_t, Releaser<hb_buffer_destroy>>;
using FtLibrary = std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>>;
using FtFace = std::unique_ptr<FT_FaceRec_, Releaser<FT_Done_Face>>;
using CairoSurface = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, Releaser<cairo_destroy>>;
using CairoFontFace = std::unique_ptr<cairo_font_face_t, Releaser<cairo_font_face_destroy>>;
using CairoScaledFont = std::unique_ptr<cairo_scaled_font_t, Releaser<cairo_scaled_font_destroy>>;
using CairoPath = std::unique_ptr<cairo_path_t, Releaser<cairo_path_destroy>>;

}  // namespace typeset
