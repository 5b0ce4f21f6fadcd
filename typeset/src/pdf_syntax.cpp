/*
 * Turns values into PDF syntax by appending to a string the caller owns, so a page or object grows
 * in one buffer without temporaries. Numbers are built digit by digit from integers, which keeps
 * the locale out of them. Text strings take either the escaped literal form or hexadecimal UTF-16,
 * and both rest on the smaller helpers here. Compression is separate: its result is bytes, which
 * can be passed to the stream builder with entries naming the filter.
 */
#include "pdf_syntax.hpp"

#include <libdeflate.h>

#include <cmath>
#include <new>

#include "typeset/punctuation.hpp"

namespace typeset::pdf::syntax {

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

void unsigned_digits(std::string& out, std::uint64_t v) {
  // The largest 64-bit value has 20 digits, so 24 places are enough. Digits are filled in from the
  // end, and the loop runs at least once so that zero gives "0".
  char buffer[24];
  char* p = buffer + sizeof buffer;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  out.append(p, buffer + sizeof buffer);
}

}  // namespace

void number(std::string& out, double v, int places) {
  static constexpr double scales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  static constexpr std::uint64_t units[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  const double scaled = std::round(v * scales[places]);
  // Written as a negated comparison so that NaN lands here too. Below 9e15, just under 2^53, the
  // cast to an integer is exact.
  if (!(std::fabs(scaled) < 9e15)) {
    out += '0';
    return;
  }
  // The sign is taken from the integer, not the double: -0.004 at 2 places rounds to -0.0, becomes
  // 0 and gets no minus.
  const auto whole = static_cast<std::int64_t>(scaled);
  if (whole < 0) out += '-';
  const std::uint64_t magnitude =
      whole < 0 ? static_cast<std::uint64_t>(-whole) : static_cast<std::uint64_t>(whole);
  unsigned_digits(out, magnitude / units[places]);
  std::uint64_t fraction = magnitude % units[places];
  if (fraction == 0) return;
  int digits = places;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out += '.';
  char buffer[8];
  // Filling from the right keeps leading zeros: 1.05 at 2 places leaves fraction 5 with digits 2,
  // giving "05".
  for (int k = digits - 1; k >= 0; --k) {
    buffer[k] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out.append(buffer, static_cast<std::size_t>(digits));
}

std::string reference(int object) {
  std::string out;
  unsigned_digits(out, static_cast<std::uint64_t>(object));
  out += " 0 R";
  return out;
}

void literal_string(std::string& out, std::string_view bytes) {
  out += '(';
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '(' || ch == ')' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      // Octal, so that line ends and other controls keep their byte value.
      out += '\\';
      // Three digits each time, so a digit that follows in the text is not read as part of the
      // escape.
      out += static_cast<char>('0' + (c >> 6));
      out += static_cast<char>('0' + ((c >> 3) & 7));
      out += static_cast<char>('0' + (c & 7));
    } else {
      out += ch;
    }
  }
  out += ')';
}

void hex4(std::string& out, std::uint16_t v) {
  out += hex_digits[(v >> 12) & 0xF];
  out += hex_digits[(v >> 8) & 0xF];
  out += hex_digits[(v >> 4) & 0xF];
  out += hex_digits[v & 0xF];
}

void utf16_hex(std::string& out, std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const punctuation::Decoded d = punctuation::decode(utf8, at);
    at += d.length;
    if (d.c < 0x10000) {
      hex4(out, static_cast<std::uint16_t>(d.c));
    } else {
      // A surrogate pair: U+1F600 leaves 0xF600, whose high bits give D83D and low ten bits DE00.
      const char32_t v = d.c - 0x10000;
      hex4(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      hex4(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
}

void text_string(std::string& out, std::string_view utf8) {
  bool ascii = true;
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    ascii = ascii && c >= 0x20 && c < 0x7F;
  }
  if (ascii) {
    literal_string(out, utf8);
    return;
  }
  out += "<FEFF";
  utf16_hex(out, utf8);
  out += '>';
}

std::string stream(std::string_view entries, std::span<const std::uint8_t> data) {
  std::string out;
  out.reserve(entries.size() + data.size() + 48);
  out += "<< ";
  out += entries;
  out += " /Length ";
  unsigned_digits(out, data.size());
  out += " >>\nstream\n";
  out.append(reinterpret_cast<const char*>(data.data()), data.size());
  // This line end is not counted in /Length.
  out += "\nendstream";
  return out;
}

// Level 6: the usual balance; higher levels cost far more time than the
// few bytes they save on page text.
Deflater::Deflater() : compressor_(libdeflate_alloc_compressor(6)) {
  if (compressor_ == nullptr) throw std::bad_alloc();
}

Deflater::~Deflater() { libdeflate_free_compressor(compressor_); }

std::vector<std::uint8_t> Deflater::deflate(std::span<const std::uint8_t> bytes) {
  // Compressed into a buffer kept from call to call, then copied out at its
  // size: a fresh buffer of the worst-case size for every page would cost
  // more in clearing and page faults than the copy.
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor_, bytes.size());
  // The buffer only grows, so it may hold older bytes past n; only the first n are returned.
  if (buffer_.size() < bound) buffer_.resize(bound);
  const std::size_t n =
      libdeflate_zlib_compress(compressor_, bytes.data(), bytes.size(), buffer_.data(), bound);
  if (n == 0) throw std::bad_alloc();  // only when the bound was wrong
  return {buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n)};
}

}  // namespace typeset::pdf::syntax
