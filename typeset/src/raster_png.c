/* PNG decoding and encoding over libpng.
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

struct encode_state {
  unsigned char* row; /* one converted row */
  unsigned char* data;
  size_t size;
  size_t capacity;
  char* message;
  size_t message_size;
};

static void encode_error(png_structp png, png_const_charp message) {
  struct encode_state* s = (struct encode_state*)png_get_error_ptr(png);
  if (s != NULL && s->message != NULL && s->message_size > 0) {
    strncpy(s->message, message != NULL ? message : "", s->message_size - 1);
    s->message[s->message_size - 1] = '\0';
  }
  png_longjmp(png, 1);
}

static void write_to_memory(png_structp png, png_bytep in, size_t count) {
  struct encode_state* s = (struct encode_state*)png_get_io_ptr(png);
  if (count > s->capacity - s->size) {
    size_t capacity = s->capacity > 0 ? s->capacity : 65536;
    unsigned char* grown = NULL;
    while (count > capacity - s->size) {
      if (capacity > SIZE_MAX / 2) png_error(png, "out of memory");
      capacity *= 2;
    }
    grown = (unsigned char*)realloc(s->data, capacity);
    if (grown == NULL) png_error(png, "out of memory");
    s->data = grown;
    s->capacity = capacity;
  }
  memcpy(s->data + s->size, in, count);
  s->size += count;
}

static void flush_nothing(png_structp png) { (void)png; }

/* One row of premultiplied native-endian ARGB words as straight RGBA bytes. */
static void convert_row(const unsigned char* in, unsigned char* out, uint32_t width) {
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

static int encode_run(png_structp png,
                      png_infop info,
                      struct encode_state* s,
                      const unsigned char* pixels,
                      uint32_t width,
                      uint32_t height,
                      size_t stride) {
  uint32_t y = 0;

  if (setjmp(png_jmpbuf(png))) return 0;

  png_set_write_fn(png, s, write_to_memory, flush_nothing);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  /* Pages are mostly flat paper with small text: a light compression level
   * with the "up" filter keeps files small at a fraction of the default's
   * time, which matters when a whole book is previewed. */
  png_set_compression_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  for (y = 0; y < height; ++y) {
    convert_row(pixels + (size_t)y * stride, s->row, width);
    png_write_row(png, s->row);
  }
  png_write_end(png, NULL);
  return 1;
}

static void set_message(char* message, size_t message_size, const char* text) {
  if (message != NULL && message_size > 0) {
    strncpy(message, text, message_size - 1);
    message[message_size - 1] = '\0';
  }
}

int quill_png_encode_argb32(const unsigned char* pixels,
                            uint32_t width,
                            uint32_t height,
                            size_t stride,
                            unsigned char** png_out,
                            size_t* png_size,
                            char* message,
                            size_t message_size) {
  struct encode_state s;
  png_structp png = NULL;
  png_infop info = NULL;
  int ok = 0;

  memset(&s, 0, sizeof s);
  s.message = message;
  s.message_size = message_size;
  *png_out = NULL;
  *png_size = 0;
  set_message(message, message_size, "");

  /* Allocated before libpng can jump, freed after it cannot any more. */
  s.row = (unsigned char*)malloc(width > 0 ? (size_t)width * 4 : 1);
  if (s.row == NULL) {
    set_message(message, message_size, "out of memory");
    return 0;
  }
  png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, encode_error, silent_warning);
  if (png != NULL) info = png_create_info_struct(png);
  if (info != NULL) {
    ok = encode_run(png, info, &s, pixels, width, height, stride);
  } else {
    set_message(message, message_size, "out of memory");
  }
  if (png != NULL) png_destroy_write_struct(&png, info != NULL ? &info : NULL);
  free(s.row);

  if (!ok) {
    free(s.data);
    return 0;
  }
  *png_out = s.data;
  *png_size = s.size;
  return 1;
}
