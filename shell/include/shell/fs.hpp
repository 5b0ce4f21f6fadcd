// The fs plug-in: file access for the interface, inside the file-system
// scope. Every path argument is tested before anything is touched; the
// work itself runs on the blocking pool and answers through the Call.
//
// Commands and arguments:
//   exists {path, within?} -> boolean
//   mkdir {path, recursive?, mode?, within?} -> null
//   read_dir {path, within?} -> [{name, isDirectory, isFile, isSymlink}]
//   read_file {path, within?, maxBytes?} -> bytes (a file over maxBytes is
//     refused by its size, "PATH: larger than N bytes", before any of it is
//     read)
//   read_text_file {path, within?, maxBytes?} -> string (invalid UTF-8
//     becomes U+FFFD and a leading byte-order mark is dropped, as the web's
//     decoder does; maxBytes as for read_file)
//   write_file {path, within?} + payload bytes -> null
//   write_text_file {path, contents, within?} -> null
//   remove {path, recursive?, within?} -> null
// `within` names the folder the path lies in (a project folder): no name
// below it is followed if it is a symbolic link, a path with a ".." step is
// refused, only a regular file is read (a pipe or a device is never waited
// on), and only a regular file or a folder `exists`. A folder made there
// takes the place of a link at its name. A write replaces a link at
// the path's last name, with or without `within`; `mode` keeps only the
// permission bits. `recursive` removes only the program's own print folders
// and a project folder's `images` and `backups`.
//   open, write, read_text_file_lines, read_text_file_lines_next: through
//     handles the page holds by resource id (fs_handles.cpp)
// Failures of the operating system reject with "PATH: REASON".
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "shell/ipc.hpp"
#include "shell/pool.hpp"
#include "shell/resources.hpp"
#include "shell/result.hpp"
#include "shell/scope.hpp"

namespace shell {

// Replaces `target` with `bytes` so that the file is never seen half
// written: the bytes go to a temporary file in the same folder, which is
// flushed to disk and renamed over the target; then the folder itself is
// flushed. A failed write, flush or close removes the temporary file and
// leaves the target as it was. A symbolic link at `target` is replaced, not
// written through; a caller that means the link's target resolves it first.
Result<Done> write_file_atomic(const std::filesystem::path& target,
                               std::span<const std::uint8_t> bytes);

// The text with every invalid UTF-8 sequence replaced by U+FFFD. Names
// and text cross to the page as JSON, which must be valid UTF-8.
std::string utf8_lossy(std::string_view bytes);

// Handles made by open and read_text_file_lines live in `resources`.
Plugin fs_plugin(std::shared_ptr<const FsScope> scope,
                 std::shared_ptr<ResourceTable> resources,
                 Pool& pool = Pool::shared());

}  // namespace shell
