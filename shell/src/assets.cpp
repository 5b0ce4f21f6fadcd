// Lookup of the embedded interface files.
//
// The lookup is by exact key in a fixed table, so a request path can only
// ever name a file that was compiled in: ".." or "//" in a path simply
// find nothing. Percent-decoding refuses "%00" (and malformed escapes),
// since a NUL byte has no place in a key.
#include "shell/assets.hpp"

#include <brotli/decode.h>

#include <array>
#include <utility>

namespace shell::assets {
namespace {

// Turns a request path into the bytes and media type of a file held compressed in memory. The path
// is decoded once, tried as a short list of keys against the table, and the first entry found is
// unpacked and labelled from its own key. Decoding, unpacking and the lookup as a whole report
// failure as an empty optional, without saying which step failed.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: in "/a%4" the % is at 2 and the size is 4, so 4 >= 4
      // refuses it before text[4] is read.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = hex_value(text[i + 1]);
      int lo = hex_value(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    // Tested after decoding, so a raw NUL and an escaped one are both refused.
    if (c == '\0') return std::nullopt;
    out.push_back(c);
  }
  return out;
}

std::string_view media_type(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> types{{
      {"html", "text/html"},
      {"htm", "text/html"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"css", "text/css"},
      {"json", "application/json"},
      {"map", "application/json"},
      {"webmanifest", "application/manifest+json"},
      {"svg", "image/svg+xml"},
      {"webp", "image/webp"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"avif", "image/avif"},
      {"ico", "image/vnd.microsoft.icon"},
      {"woff2", "font/woff2"},
      {"woff", "font/woff"},
      {"ttf", "font/ttf"},
      {"otf", "font/otf"},
      // Hunspell dictionaries are text the interface fetches and reads.
      {"aff", "text/plain"},
      {"dic", "text/plain"},
      {"txt", "text/plain"},
      {"wasm", "application/wasm"},
  }};
  // The folders are cut off first: "/v1.2/file" leaves "file", which has no dot, instead of the
  // extension "2/file".
  std::size_t slash = key.rfind('/');
  std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    std::string_view ext = name.substr(dot + 1);
    for (const auto& [e, type] : types) {
      if (equals_ignoring_case(e, ext)) return type;
    }
  }
  return "application/octet-stream";
}

std::optional<Bytes> decompress(const Entry& entry) {
  Bytes out(entry.size);
  // Holds the room in `out` going in and the count of bytes written coming back. Output larger
  // than entry.size makes the decoder fail; shorter output is caught by the comparison with
  // entry.size.
  std::size_t decoded = out.size();
  auto result = BrotliDecoderDecompress(entry.brotli.size(),
                                        reinterpret_cast<const std::uint8_t*>(entry.brotli.data()),
                                        &decoded, out.data());
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) return std::nullopt;
  return out;
}

const Entry* find(std::span<const Entry> table, std::string_view key) {
  for (const Entry& e : table) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

std::optional<Served> lookup(std::span<const Entry> table, std::string_view request_path) {
  auto path = percent_decode(request_path);
  if (!path) return std::nullopt;
  const std::string& p = *path;
  // The order decides which file wins: "/guide" tries "/guide", "/guide.html", then
  // "/guide/index.html". The last candidate gives every other decodable path the entry page.
  const std::string candidates[] = {p, p + ".html", p + "/index.html", "/index.html"};
  for (const std::string& key : candidates) {
    const Entry* e = find(table, key);
    if (e == nullptr) continue;
    auto bytes = decompress(*e);
    // A damaged entry ends the search, so the entry page does not answer in its place.
    if (!bytes) return std::nullopt;
    // Typed by the matched key, not the request: "/about" has no extension, but "/about.html"
    // gives text/html.
    return Served{std::string(e->key), media_type(e->key), std::move(*bytes)};
  }
  return std::nullopt;
}

}  // namespace shell::assets
