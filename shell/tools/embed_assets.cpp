// Build-time tool: compiles the interface's build output into the program.
//
//   embed_assets DIST OUTPUT.cpp   every file under DIST, keyed by its path
//                                  below DIST with a leading "/"
//   embed_assets --empty OUTPUT.cpp  a table with no files
//
// Each file is compressed with Brotli at the highest quality (the build
// pays once; the program decompresses on each request, which is fast).
// Files with identical bytes share one stored copy. The bytes are written
// as string literals: printable characters as themselves and everything
// else as three-digit octal escapes, which can never run into the next
// character the way a hex escape can. GCC reads multi-megabyte string
// literals far faster than the same bytes as an array of numbers.
//
// Fails, saying to build the interface, when DIST has no index.html.
#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct File {
  std::string key;
  std::size_t blob;
  std::size_t size;
};

bool read_file(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool compress(const std::string& bytes, std::string& out) {
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  if (size == 0) size = bytes.size() + 1024;  // the bound is 0 only on overflow
  out.resize(size);
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             &size, reinterpret_cast<std::uint8_t*>(out.data()))) {
    return false;
  }
  out.resize(size);
  return true;
}

// A C++ string literal of `bytes`, broken into adjacent literals on short
// lines.
void write_literal(std::ostream& out, std::string_view bytes) {
  static constexpr std::size_t line = 120;
  std::size_t column = 0;
  out << '"';
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    // '?' is escaped too, so no "??x" can read as a trigraph in older modes.
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out << ch;
      ++column;
    } else {
      char esc[5] = {'\\', static_cast<char>('0' + (c >> 6)),
                     static_cast<char>('0' + ((c >> 3) & 7)), static_cast<char>('0' + (c & 7)), 0};
      out << esc;
      column += 4;
    }
    if (column >= line) {
      out << "\"\n    \"";
      column = 0;
    }
  }
  out << '"';
}

int write_table(const fs::path& output,
                const std::vector<std::string>& blobs,
                const std::vector<File>& files,
                const std::string& source) {
  std::ostringstream out;
  out << "// Written by embed_assets from " << source << "; do not edit.\n"
      << "#include \"shell/assets.hpp\"\n\n";
  if (files.empty()) {
    out << "namespace shell::assets {\n"
        << "std::span<const Entry> embedded() { return {}; }\n"
        << "}  // namespace shell::assets\n";
  } else {
    out << "namespace {\n\n";
    for (std::size_t i = 0; i < blobs.size(); ++i) {
      out << "const char blob" << i << "[] =\n    ";
      write_literal(out, blobs[i]);
      out << ";\n\n";
    }
    out << "const shell::assets::Entry table[] = {\n";
    for (const File& f : files) {
      out << "    {std::string_view(";
      write_literal(out, f.key);
      out << ", " << f.key.size() << "), std::string_view(blob" << f.blob << ", "
          << blobs[f.blob].size() << "), " << f.size << "},\n";
    }
    out << "};\n\n}  // namespace\n\n"
        << "namespace shell::assets {\n"
        << "std::span<const Entry> embedded() { return table; }\n"
        << "}  // namespace shell::assets\n";
  }
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << "embed_assets: cannot write " << output.string() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--empty") {
    return write_table(argv[2], {}, {}, "nothing (the interface is not embedded)");
  }
  if (argc != 3) {
    std::cerr << "usage: embed_assets DIST OUTPUT.cpp | embed_assets --empty OUTPUT.cpp\n";
    return 2;
  }
  const fs::path dist = argv[1];
  const fs::path output = argv[2];
  std::error_code ec;
  if (!fs::is_regular_file(dist / "index.html", ec)) {
    std::cerr << "embed_assets: " << (dist / "index.html").string()
              << " is missing: build the interface first with `npm run build`\n";
    return 1;
  }

  std::vector<fs::path> paths;
  for (fs::recursive_directory_iterator it(dist, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) paths.push_back(it->path());
  }
  if (ec) {
    std::cerr << "embed_assets: cannot read " << dist.string() << ": " << ec.message() << "\n";
    return 1;
  }

  std::vector<File> files;
  std::vector<std::string> blobs;
  std::map<std::string, std::size_t> blob_of_content;
  for (const fs::path& p : paths) {
    std::string bytes;
    if (!read_file(p, bytes)) {
      std::cerr << "embed_assets: cannot read " << p.string() << "\n";
      return 1;
    }
    std::string key = "/" + p.lexically_relative(dist).generic_string();
    auto [it, fresh] = blob_of_content.try_emplace(bytes, blobs.size());
    if (fresh) {
      std::string packed;
      if (!compress(bytes, packed)) {
        std::cerr << "embed_assets: cannot compress " << p.string() << "\n";
        return 1;
      }
      blobs.push_back(std::move(packed));
    }
    files.push_back(File{std::move(key), it->second, bytes.size()});
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.key < b.key; });
  return write_table(output, blobs, files, dist.generic_string());
}
