/* PNG decoding over libpng, encoding over libdeflate.
 *
 * libpng reports an error by calling the error handler, which must not
 * return; ours longjmps back to the setjmp in decode_run or encode_run. A
 * longjmp leaves locals of the setjmp function that were changed after
 * setjmp indeterminate unless they are volatile, so everything those
 * functions change lives in a struct reached through a pointer, and the
 * cleanup after a longjmp reads only that struct. Nothing here is C++, so no
 * destructor can be skipped.
 */
#include "raster_png.h"

#include <libdeflate.h>
#include <png.h>
#include <setjmp.h>
#include <stdlib.h>
#include <string.h>

/* --- decoding ----------------------------------------------------------- */

struct decode_state {
  const unsigned char* bytes;
  size_t size;
  size_t pos;
  uint64_t max_bytes;
  unsigned char* pixels;
  png_bytep* rows;
  uint32_t width;
  uint32_t height;
};

static void silent_error(png_structp png, png_const_charp message) {
  (void)message;
  png_longjmp(png, 1);
}

static void silent_warning(png_structp png, png_const_charp message) {
  (void)png;
  (void)message;
}

static void read_from_memory(png_structp png, png_bytep out, size_t count) {
  struct decode_state* s = (struct decode_state*)png_get_io_ptr(png);
  /* Written as a subtraction so that the bound cannot overflow. */
  if (count > s->size - s->pos) png_error(png, "the file ends early");
  memcpy(out, s->bytes + s->pos, count);
  s->pos += count;
}

/* Returns 1 with s->pixels, s->width and s->height set; 0 otherwise, with
 * whatever it allocated left in s for the caller to free. */
static int decode_run(png_structp png, png_infop info, struct decode_state* s) {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int color = 0;
  uint64_t pixel_count = 0;
  uint64_t byte_count = 0;
  uint32_t y = 0;
  int has_trns = 0;

  if (setjmp(png_jmpbuf(png))) return 0;

  png_set_read_fn(png, s, read_from_memory);
  png_read_info(png, info);
  png_get_IHDR(png, info, &width, &height, &depth, &color, NULL, NULL, NULL);
  if (width == 0 || height == 0) return 0;
  if (__builtin_mul_overflow((uint64_t)width, (uint64_t)height, &pixel_count) ||
      __builtin_mul_overflow(pixel_count, (uint64_t)4, &byte_count) || byte_count > s->max_bytes ||
      byte_count > (uint64_t)SIZE_MAX) {
    return 0;
  }

  has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (has_trns) png_set_tRNS_to_alpha(png);
  /* Scaling rounds (v * 255 / 65535); stripping would only keep the high byte. */
  if (depth == 16) png_set_scale_16(png);
  if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((color & PNG_COLOR_MASK_ALPHA) == 0 && !has_trns) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != (size_t)width * 4) {
    return 0;
  }

  s->pixels = (unsigned char*)malloc((size_t)byte_count);
  s->rows = (png_bytep*)malloc((size_t)height * sizeof(png_bytep));
  if (s->pixels == NULL || s->rows == NULL) return 0;
  for (y = 0; y < height; ++y) s->rows[y] = s->pixels + (size_t)y * width * 4;
  png_read_image(png, s->rows);
  /* Reading the end checks the chunks after the image, as other readers do,
   * so a file cut short after its image data is refused everywhere alike. */
  png_read_end(png, NULL);

  s->width = width;
  s->height = height;
  return 1;
}

int quill_png_decode(const unsigned char* bytes,
                     size_t size,
                     uint64_t max_bytes,
                     unsigned char** pixels,
                     uint32_t* width,
                     uint32_t* height) {
  struct decode_state s;
  png_structp png = NULL;
  png_infop info = NULL;
  int ok = 0;

  memset(&s, 0, sizeof s);
  s.bytes = bytes;
  s.size = size;
  s.max_bytes = max_bytes;
  *pixels = NULL;
  *width = 0;
  *height = 0;
  if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return 0;

  png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, silent_error, silent_warning);
  if (png == NULL) return 0;
  info = png_create_info_struct(png);
  if (info != NULL) ok = decode_run(png, info, &s);
  png_destroy_read_struct(&png, info != NULL ? &info : NULL, NULL);

  free(s.rows);
  if (!ok) {
    free(s.pixels);
    return 0;
  }
  *pixels = s.pixels;
  *width = s.width;
  *height = s.height;
  return 1;
}

/* --- encoding ----------------------------------------------------------- */

/* Pages are encoded without libpng: the whole image is compressed in one
 * call by libdeflate, several times faster than zlib's streaming deflate,
 * and the three chunks around it are written here. Rows are unfiltered:
 * flat paper compresses as well without a filter, and filtering would be
 * another pass over every byte. */

/* The colour types of the PNG format. */
enum { png_grey = 0, png_rgb = 2, png_rgba = 6 };

/* Writes one row of premultiplied native-endian ARGB words as grey bytes;
 * returns 0 (with the row partly written) at the first pixel that is not
 * opaque grey. */
static int grey_row(const unsigned char* in, unsigned char* out, uint32_t width) {
  uint32_t x = 0;
  for (x = 0; x < width; ++x, in += 4) {
    uint32_t p = 0;
    memcpy(&p, in, 4);
    /* Opaque grey: alpha 255, and red, green and blue alike. */
    if ((p >> 8) != (0xFF0000u | (p & 0xFFu) << 8 | (p & 0xFFu))) return 0;
    out[x] = (unsigned char)(p & 0xFF);
  }
  return 1;
}

static int opaque(const unsigned char* pixels, uint32_t width, uint32_t height, size_t stride) {
  uint32_t y = 0;
  for (y = 0; y < height; ++y) {
    const unsigned char* in = pixels + (size_t)y * stride;
    uint32_t x = 0;
    for (x = 0; x < width; ++x, in += 4) {
      uint32_t p = 0;
      memcpy(&p, in, 4);
      if ((p >> 24) != 0xFF) return 0;
    }
  }
  return 1;
}

static void rgb_row(const unsigned char* in, unsigned char* out, uint32_t width) {
  uint32_t x = 0;
  for (x = 0; x < width; ++x, in += 4, out += 3) {
    uint32_t p = 0;
    memcpy(&p, in, 4);
    out[0] = (unsigned char)((p >> 16) & 0xFF);
    out[1] = (unsigned char)((p >> 8) & 0xFF);
    out[2] = (unsigned char)(p & 0xFF);
  }
}

/* Premultiplied colour back to straight colour, rounded to nearest. */
static void rgba_row(const unsigned char* in, unsigned char* out, uint32_t width) {
  uint32_t x = 0;
  for (x = 0; x < width; ++x, in += 4, out += 4) {
    uint32_t p = 0;
    uint32_t a = 0;
    uint32_t r = 0;
    uint32_t g = 0;
    uint32_t b = 0;
    memcpy(&p, in, 4);
    a = p >> 24;
    r = (p >> 16) & 0xFF;
    g = (p >> 8) & 0xFF;
    b = p & 0xFF;
    if (a != 255 && a != 0) {
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
      if (r > 255) r = 255;
      if (g > 255) g = 255;
      if (b > 255) b = 255;
    }
    out[0] = (unsigned char)r;
    out[1] = (unsigned char)g;
    out[2] = (unsigned char)b;
    out[3] = (unsigned char)a;
  }
}

/* The image as PNG rows, each a filter byte (0, none) and its samples, in
 * the smallest colour type that holds every pixel exactly: grey when every
 * pixel is opaque with equal red, green and blue (a page of black text on
 * white paper: a quarter of the bytes to compress), RGB when every pixel is
 * opaque, RGBA otherwise. Readers that ask for RGBA get the very same
 * pixels from each. Returns the malloc'd rows, or NULL when memory is
 * short. */
static unsigned char* png_rows(const unsigned char* pixels,
                               uint32_t width,
                               uint32_t height,
                               size_t stride,
                               int* colour,
                               size_t* size) {
  size_t row_bytes = (size_t)width + 1;
  unsigned char* rows = NULL;
  uint32_t y = 0;
  int grey = 1;

  if ((size_t)width > (SIZE_MAX - 1) / 4 || (size_t)height > SIZE_MAX / ((size_t)width * 4 + 1))
    return NULL;
  rows = (unsigned char*)malloc((size_t)height * row_bytes);
  if (rows == NULL) return NULL;
  for (y = 0; y < height && grey; ++y) {
    rows[(size_t)y * row_bytes] = 0;
    grey = grey_row(pixels + (size_t)y * stride, rows + (size_t)y * row_bytes + 1, width);
  }
  if (grey) {
    *colour = png_grey;
    *size = (size_t)height * row_bytes;
    return rows;
  }

  free(rows);
  *colour = opaque(pixels, width, height, stride) ? png_rgb : png_rgba;
  row_bytes = (size_t)width * (*colour == png_rgb ? 3 : 4) + 1;
  rows = (unsigned char*)malloc((size_t)height * row_bytes);
  if (rows == NULL) return NULL;
  for (y = 0; y < height; ++y) {
    unsigned char* out = rows + (size_t)y * row_bytes;
    out[0] = 0;
    if (*colour == png_rgb) {
      rgb_row(pixels + (size_t)y * stride, out + 1, width);
    } else {
      rgba_row(pixels + (size_t)y * stride, out + 1, width);
    }
  }
  *size = (size_t)height * row_bytes;
  return rows;
}

static void put_u32(unsigned char* out, uint32_t v) {
  out[0] = (unsigned char)(v >> 24);
  out[1] = (unsigned char)(v >> 16);
  out[2] = (unsigned char)(v >> 8);
  out[3] = (unsigned char)v;
}

/* Writes a chunk's length, type, data and CRC at out; returns the bytes
 * written (12 + size). */
static size_t put_chunk(unsigned char* out,
                        const char* type,
                        const unsigned char* data,
                        uint32_t size) {
  uint32_t crc = 0;
  put_u32(out, size);
  memcpy(out + 4, type, 4);
  if (size > 0 && out + 8 != data) memmove(out + 8, data, size);
  crc = libdeflate_crc32(0, out + 4, (size_t)size + 4);
  put_u32(out + 8 + size, crc);
  return (size_t)size + 12;
}

static void set_message(char* message, size_t message_size, const char* text) {
  if (message != NULL && message_size > 0) {
    strncpy(message, text, message_size - 1);
    message[message_size - 1] = '\0';
  }
}

/* On book pages libdeflate's level 3 is its fastest (its lower levels find
 * long runs of paper more slowly) and compresses them better than zlib's
 * level 3 with the "up" filter did, in a third of the time. */
enum { compression_level = 3, idat_most = 1 << 30 };

/* The rows as a zlib stream, malloc'd, or NULL when memory is short. */
static unsigned char* deflated(const unsigned char* rows, size_t size, size_t* zlib_size) {
  struct libdeflate_compressor* compressor = libdeflate_alloc_compressor(compression_level);
  unsigned char* zlib = NULL;
  size_t bound = 0;
  *zlib_size = 0;
  if (compressor == NULL) return NULL;
  bound = libdeflate_zlib_compress_bound(compressor, size);
  zlib = (unsigned char*)malloc(bound);
  if (zlib != NULL) *zlib_size = libdeflate_zlib_compress(compressor, rows, size, zlib, bound);
  libdeflate_free_compressor(compressor);
  if (*zlib_size == 0) {
    free(zlib);
    return NULL;
  }
  return zlib;
}

/* The file: signature, IHDR, the image data in chunks of at most 1 GiB,
 * IEND. malloc'd, or NULL when memory is short. */
static unsigned char* png_file(uint32_t width,
                               uint32_t height,
                               int colour,
                               const unsigned char* zlib,
                               size_t zlib_size,
                               size_t* size) {
  static const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  unsigned char header[13];
  const size_t idat_count = (zlib_size + idat_most - 1) / idat_most;
  unsigned char* out = (unsigned char*)malloc(sizeof signature + (12 + sizeof header) + zlib_size +
                                              12 * idat_count + 12);
  size_t done = 0;
  size_t pos = sizeof signature;
  if (out == NULL) return NULL;
  memcpy(out, signature, sizeof signature);
  put_u32(header, width);
  put_u32(header + 4, height);
  header[8] = 8; /* bits per sample */
  header[9] = (unsigned char)colour;
  header[10] = 0; /* deflate */
  header[11] = 0; /* adaptive filtering, each row's own filter byte */
  header[12] = 0; /* not interlaced */
  pos += put_chunk(out + pos, "IHDR", header, sizeof header);
  for (done = 0; done < zlib_size; done += idat_most) {
    const size_t part = zlib_size - done < (size_t)idat_most ? zlib_size - done : idat_most;
    pos += put_chunk(out + pos, "IDAT", zlib + done, (uint32_t)part);
  }
  pos += put_chunk(out + pos, "IEND", NULL, 0);
  *size = pos;
  return out;
}

int quill_png_encode_argb32(const unsigned char* pixels,
                            uint32_t width,
                            uint32_t height,
                            size_t stride,
                            unsigned char** png_out,
                            size_t* png_size,
                            char* message,
                            size_t message_size) {
  int colour = png_rgba;
  size_t rows_size = 0;
  size_t zlib_size = 0;
  unsigned char* rows = NULL;
  unsigned char* zlib = NULL;

  *png_out = NULL;
  *png_size = 0;
  set_message(message, message_size, "");
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
    set_message(message, message_size, "Invalid image size");
    return 0;
  }
  rows = png_rows(pixels, width, height, stride, &colour, &rows_size);
  if (rows != NULL) zlib = deflated(rows, rows_size, &zlib_size);
  free(rows);
  if (zlib != NULL) *png_out = png_file(width, height, colour, zlib, zlib_size, png_size);
  free(zlib);
  if (*png_out == NULL) {
    set_message(message, message_size, "out of memory");
    return 0;
  }
  return 1;
}
