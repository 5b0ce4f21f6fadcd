/* PNG decoding over libpng and encoding over libdeflate, kept in C
 * (raster_png.c).
 *
 * libpng reports errors by longjmp, which would skip C++ destructors, so all
 * of libpng lives in one C file whose only resources are malloc'd buffers
 * that it frees itself on every error path. The error and warning handlers
 * are silent: libpng's defaults print to standard error.
 */
#ifndef QUILL_RASTER_PNG_H
#define QUILL_RASTER_PNG_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Decodes the first image of a PNG file into 8-bit RGBA with straight
 * (not premultiplied) alpha, rows from the top: palettes are expanded,
 * transparency chunks become alpha, grey becomes RGB, samples of 1, 2 or 4
 * bits are widened and 16-bit samples are scaled to 8 bits. A picture whose
 * RGBA data would exceed max_bytes is refused before anything is allocated.
 * Returns 1 with *pixels a malloc'd buffer of width * height * 4 bytes (the
 * caller frees it), or 0 with nothing allocated. */
int quill_png_decode(const unsigned char* bytes,
                     size_t size,
                     uint64_t max_bytes,
                     unsigned char** pixels,
                     uint32_t* width,
                     uint32_t* height);

/* Encodes width x height pixels given as native-endian 32-bit words
 * 0xAARRGGBB with premultiplied colour (cairo's ARGB32), rows `stride` bytes
 * apart, as an 8-bit PNG with straight alpha, in the smallest colour type
 * that keeps every pixel (grey, RGB or RGBA). The same pixels always give the
 * same bytes. Needs memory for one more copy of the image besides the file.
 * Returns 1 with *png a malloc'd buffer of *png_size bytes (the caller frees
 * it), or 0 with the reason in message (always terminated when
 * message_size > 0) and nothing allocated. */
int quill_png_encode_argb32(const unsigned char* pixels,
                            uint32_t width,
                            uint32_t height,
                            size_t stride,
                            unsigned char** png,
                            size_t* png_size,
                            char* message,
                            size_t message_size);

#ifdef __cplusplus
}
#endif

#endif
