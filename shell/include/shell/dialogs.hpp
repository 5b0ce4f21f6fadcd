// The dialog plug-in: native GTK open, save and message dialogs.
//
//   open {title?, defaultPath?, directory?, multiple?, filters?}
//     -> a path, a list of paths (multiple), or null when cancelled
//   save {title?, defaultPath?, filters?} -> a path, or null when cancelled
//   message {title?, message, kind?} -> null once dismissed;
//     kind is "info" (the default), "warning" or "error"
//
// A filter is {name, extensions: [...]}; an extension matches file names
// ending in "." and it, without regard to letter case ("*" matches every
// file). The dialogs are modal to the window and answer when closed.
//
// A file chooser opens in the folder of its `defaultPath` when that names
// an existing folder or a path in one; otherwise in the folder last used
// for the same kind of file (kept between runs in <config>/.dialog-folders.json);
// otherwise in the home folder. It never opens in the program's working
// folder or in "Recent", where a typed path cannot be opened.
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ipc.hpp"

namespace shell {

// The glob GTK matches for one extension: "pdf" -> "*.[pP][dD][fF]".
// GTK 3's file filters compare case-sensitively, hence the brackets; glob
// characters in the extension are taken literally.
std::string extension_glob(std::string_view extension);

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

// The kind of file a chooser is for, under which its folder is remembered:
// "folder" for a folder chooser, else "open:" or "save:" and the filters'
// extensions in lower case, sorted, each once, joined by ",".
std::string chooser_kind(bool saving, bool directory, const std::vector<FileFilter>& filters);

// The folder each kind of file was last chosen in. Only the main thread
// touches it.
struct DialogFolders {
  std::string home;
  std::map<std::string, std::string, std::less<>> last_used;
  // Where `last_used` is kept between runs; empty keeps it for this run only.
  std::filesystem::path file;
};

// The folders kept in `file`; a missing, unreadable or malformed file (or
// entry) remembers nothing, so the choosers open at home.
DialogFolders load_dialog_folders(std::filesystem::path file, std::string home);

// Remembers the folder holding `chosen` (for a folder chooser too: the
// folder the author was looking in) as the last used for `kind`, and keeps
// it in the folders' file.
void remember_chosen(DialogFolders& folders, const std::string& kind, const std::string& chosen);

// Where a chooser of `kind` opens for `default_path` (possibly empty, or a
// bare file name): see the file comment. Folders that no longer exist are
// passed over.
std::string chooser_start_folder(const DialogFolders& folders,
                                 const std::string& kind,
                                 const std::string& default_path);

// The window the dialogs belong to, or null while there is none.
using ParentWindow = std::function<GtkWindow*()>;

Plugin dialog_plugin(ParentWindow parent, DialogFolders folders);

}  // namespace shell
