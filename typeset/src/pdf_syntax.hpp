// The pieces of PDF syntax the writer is made of: numbers, strings, names
// and compressed streams, each appended to a growing text.
//
// Every number is written in plain decimal with a fixed number of places at
// most, whatever the locale, so the same drawing always gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct libdeflate_compressor;

namespace typeset::pdf::syntax {

// `v` rounded to `places` decimals (0 to 6), without trailing zeros and
// without "-0". The callers check that values are finite and far below 2^53
// after scaling; anything else is written as 0.
void number(std::string& out, double v, int places);

// "N 0 R": a reference to object N.
std::string reference(int object);

// A literal string "(…)" holding `bytes` as they are, with the characters
// that would end or change it escaped.
void literal_string(std::string& out, std::string_view bytes);

// A text string: a literal string when `utf8` is printable ASCII, else
// UTF-16BE with a byte-order mark as a hexadecimal string. `utf8` must be
// valid UTF-8.
void text_string(std::string& out, std::string_view utf8);

// The UTF-16BE code units of UTF-8 `utf8` as hexadecimal digits (malformed
// bytes as U+FFFD).
void utf16_hex(std::string& out, std::string_view utf8);

// Four hexadecimal digits of a 16-bit value.
void hex4(std::string& out, std::uint16_t v);

// The body of a stream object: the dictionary `entries` (without "<<" and
// ">>") with the data's /Length added, then the data.
std::string stream(std::string_view entries, std::span<const std::uint8_t> data);

// One zlib (Flate) compressor, for one thread at a time.
class Deflater {
 public:
  Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater();

  // `bytes` compressed for /FlateDecode.
  std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> deflate(std::string_view text) {
    return deflate({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }

 private:
  libdeflate_compressor* compressor_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace typeset::pdf::syntax
