// The embedded table here is the one the embed tool wrote from the small
// fixture in shell/testdata/dist, so these tests cover the tool's output
// (escaping, compression, sharing of identical files) and the lookup.
#include "shell/assets.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace shell::assets {
namespace {

// Checks the lookup from request path to served bytes, then its parts: decompression, media types
// and percent-decoding. Whole requests run against the embedded table and are compared with the
// fixture files on disk, so a fault in either the table or the lookup shows up. The damaged-data
// test builds its own one-entry table from a good entry instead.
std::string text_of(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::string fixture(const std::string& rel) {
  // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string,
  // which matches only an empty served file.
  std::ifstream in(std::string(QUILL_SHELL_TESTDATA) + "/dist/" + rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Assets, LookupFallsBackInOrderAndServesTheMediaType) {
  struct Case {
    std::string request;
    std::string key;
    std::string type;
  };
  const Case cases[] = {
      {"/", "/index.html", "text/html"},
      {"/index.html", "/index.html", "text/html"},
      {"/assets/app-1.js", "/assets/app-1.js", "text/javascript"},
      {"/about", "/about.html", "text/html"},         // + ".html"
      {"/guide", "/guide/index.html", "text/html"},   // + "/index.html"
      {"/no/such/page", "/index.html", "text/html"},  // the entry page
      {"/a%20b.txt", "/a b.txt", "text/plain"},       // percent-decoded
      {"/%61bout", "/about.html", "text/html"},
      {"/fonts/all-bytes.woff2", "/fonts/all-bytes.woff2", "font/woff2"},
      {"/empty.json", "/empty.json", "application/json"},
      // Lookup is by exact key: ".." leads nowhere but the entry page.
      {"/assets/../about.html", "/index.html", "text/html"},
      {"/assets/%2e%2e/about.html", "/index.html", "text/html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    auto served = lookup(embedded(), c.request);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->key, c.key);
    EXPECT_EQ(served->media_type, c.type);
    // The expected key names the fixture file once its leading slash is dropped, so "/a%20b.txt"
    // is compared with "a b.txt".
    EXPECT_EQ(text_of(served->bytes), fixture(c.key.substr(1)));
  }
}

TEST(Assets, UndecodablePathsFindNothing) {
  // A path that fails to decode is refused before the candidates are tried, so even the entry page
  // does not answer, unlike for "/no/such/page".
  for (const char* request : {"/index.html%00", "/%00", "/a%2", "/a%", "/a%zz.txt"}) {
    SCOPED_TRACE(request);
    EXPECT_FALSE(lookup(embedded(), request));
  }
}

TEST(Assets, EveryByteValueSurvivesAndIdenticalFilesShareTheirBytes) {
  auto all = lookup(embedded(), "/fonts/all-bytes.woff2");
  ASSERT_TRUE(all);
  ASSERT_EQ(all->bytes.size(), 768u);
  // The fixture is the 256 byte values in order, three times over (768 bytes), so index 256 must
  // hold 0 again.
  for (std::size_t i = 0; i < all->bytes.size(); ++i) ASSERT_EQ(all->bytes[i], i % 256) << i;
  const Entry* a = find(embedded(), "/fonts/all-bytes.woff2");
  const Entry* b = find(embedded(), "/fonts/copy-of-all-bytes.woff2");
  ASSERT_TRUE(a && b);
  // Compares addresses, not contents: two equal copies stored separately would fail here.
  EXPECT_EQ(a->brotli.data(), b->brotli.data());
  EXPECT_LT(a->brotli.size(), a->size);  // stored compressed
}

TEST(Assets, DamagedBytesAreNotServed) {
  const Entry* good = find(embedded(), "/index.html");
  ASSERT_TRUE(good);
  // Half of the compressed stream with the full unpacked size still declared, so the decoder runs
  // out of input.
  const Entry truncated{"/index.html", good->brotli.substr(0, good->brotli.size() / 2), good->size};
  EXPECT_FALSE(decompress(truncated));
  // With this single entry, "/" gets as far as the "/index.html" candidate and finds it; the empty
  // result therefore comes from the failed decompression, not from a missing key.
  EXPECT_FALSE(lookup(std::span(&truncated, 1), "/"));
}

TEST(Assets, MediaTypeComesFromTheExtensionIgnoringCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.HTML", "text/html"},
      {"/x.mjs", "text/javascript"},
      {"/x.css", "text/css"},
      {"/x.svg", "image/svg+xml"},
      {"/x.webp", "image/webp"},
      {"/x.JPEG", "image/jpeg"},
      {"/x.avif", "image/avif"},
      {"/fonts/x.woff2", "font/woff2"},
      {"/dict/en-gb.aff", "text/plain"},
      {"/dict/en-gb.dic", "text/plain"},
      {"/x.wasm", "application/wasm"},
      {"/x.unknown", "application/octet-stream"},
      {"/README", "application/octet-stream"},
      {"/v1.2/file", "application/octet-stream"},  // a dot in a folder is no extension
  };
  for (auto [key, type] : cases) EXPECT_EQ(media_type(key), type) << key;
}

TEST(Assets, PercentDecoding) {
  EXPECT_EQ(percent_decode("/a%20b%2Fc"), "/a b/c");
  // A plus sign stays a plus; it is not read as a space, as it would be in form data.
  EXPECT_EQ(percent_decode("/plain+text"), "/plain+text");
  // Each escape gives one byte, so the two bytes of a UTF-8 "é" come from two escapes: C3 is 12 *
  // 16 + 3 = 195.
  EXPECT_EQ(percent_decode("/%C3%A9"), "/\xC3\xA9");
  EXPECT_EQ(percent_decode("/a%00b"), std::nullopt);
  // The explicit length of 4 keeps the NUL in the view; built from the bare literal it would end
  // at "/a" and decode without error.
  EXPECT_EQ(percent_decode(std::string_view("/a\0b", 4)), std::nullopt);
  EXPECT_EQ(percent_decode("/a%4"), std::nullopt);
  EXPECT_EQ(percent_decode("/a%g1"), std::nullopt);
}

}  // namespace
}  // namespace shell::assets
