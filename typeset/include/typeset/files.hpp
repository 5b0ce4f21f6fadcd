// Reading and writing the engine's files, and turning the picture and artwork
// names of a book into paths.
//
// Failures carry the operating system's error text alone ("No such file or
// directory"), so each caller puts the path or the name in front as its own
// message wants: "{path}: {text}" for faces and page images,
// "{name} could not be read: {text}" for a picture warning.
//
// Names from the book document and the print style are outside input: every
// one of them becomes a path only through `inside`, which refuses any name
// that could reach past its folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/result.hpp"

namespace typeset::files {

// The operating system's text for an errno value.
std::string error_text(int errno_value);

// Whether `name` names a file directly inside a folder: not empty, not
// absolute, no "/" anywhere (so no folder steps and no ".." step), and no
// U+0000 (which the operating system would silently cut the name at).
bool plain_name(std::string_view name);

// The path of `name` inside `folder`; none when `name` is not a plain name.
std::optional<std::filesystem::path> inside(const std::filesystem::path& folder,
                                            std::string_view name);

// The path of `name` inside `folder` when it is a regular file there and
// neither it nor the folder's own last name is a symbolic link; for reading
// a picture's size, whose bytes are then read by read_named.
std::optional<std::filesystem::path> regular_inside(const std::filesystem::path& folder,
                                                    std::string_view name);

// The whole file. Failure: the operating system's error text.
Result<std::vector<std::uint8_t>> read_bytes(const std::filesystem::path& path);

// The file `name` inside `folder`. A name that is not plain fails like a file
// that cannot be read, with a text saying so, and no path is ever made of it.
// Only a regular file is read, and neither `name` nor the folder's own last
// name is followed if it is a symbolic link.
Result<std::vector<std::uint8_t>> read_named(const std::filesystem::path& folder,
                                             std::string_view name);

// Creates or replaces `path` with `bytes`; a symbolic link at `path` is
// refused, never followed. Failure: the operating system's error text.
Result<Done> write_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Writes every byte to the open descriptor `fd`, going on after short
// writes and interrupted calls. Returns 0, or the errno value of the
// failure: the caller decides what a failed write leaves behind, so it gets
// the bare value rather than a message. A write that moves nothing gives
// EIO.
int write_all(int fd, std::span<const std::uint8_t> bytes);

}  // namespace typeset::files
