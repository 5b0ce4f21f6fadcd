// The interface files compiled into the program, and their lookup.
//
// The build runs the embed tool over the interface's build output and
// compiles the table it writes (see quill_embed_assets in
// shell/CMakeLists.txt). Each entry is a file under its absolute key
// ("/index.html", "/assets/...") with its bytes Brotli-compressed.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/ipc.hpp"

namespace shell::assets {

struct Entry {
  std::string_view key;     // absolute path, "/index.html"
  std::string_view brotli;  // the compressed bytes
  std::size_t size;         // the size once decompressed
};

// The table of the program, defined by the file the embed tool writes.
// Empty when the program is built without the interface.
std::span<const Entry> embedded();

struct Served {
  std::string key;              // the entry that was found
  std::string_view media_type;  // from the key's extension
  Bytes bytes;                  // decompressed
};

// Decodes %XX escapes. Fails (nullopt) on a malformed escape or one that
// gives a NUL byte.
std::optional<std::string> percent_decode(std::string_view text);

// The media type for a file name's extension, ignoring case;
// "application/octet-stream" when the extension is unknown.
std::string_view media_type(std::string_view key);

// Decompresses one entry; nullopt when the bytes are damaged.
std::optional<Bytes> decompress(const Entry& entry);

// The entry whose key equals `key` exactly, or null.
const Entry* find(std::span<const Entry> table, std::string_view key);

// Serves a request path: percent-decoded, then looked up as itself, with
// ".html" added, with "/index.html" added, and finally as "/index.html".
// nullopt when the path cannot be decoded or nothing is found.
std::optional<Served> lookup(std::span<const Entry> table, std::string_view request_path);

}  // namespace shell::assets
