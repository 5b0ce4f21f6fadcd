// Native dialogs for the dialog plug-in.
//
// The file choosers are GtkFileChooserNative, which uses the desktop's file
// chooser portal where there is one and GTK's own dialog otherwise. They
// run without blocking the main loop: the call is answered from the
// dialog's response.

#include "shell/dialogs.hpp"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "shell/fs.hpp"

namespace shell {
namespace {

// The parsed arguments of one open or save call; a field whose argument was absent or null keeps
// the default given here. `directory` and `multiple` are parsed for save as well, but run_chooser
// ignores them there.
struct FileOptions {
  std::optional<std::string> title;
  std::optional<std::string> default_path;
  bool directory = false;
  bool multiple = false;
  std::vector<FileFilter> filters;
};

// Reads the optional string `key`; fails when it is there but not a string.
bool optional_string(const Json& args, const char* key, std::optional<std::string>& out) {
  auto it = args.find(key);
  // Null counts as absent: `out` is left alone, so the caller's default stands.
  if (it == args.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Same contract as optional_string. Nothing is converted, so the number 1 or the string "true" is
// refused.
bool optional_bool(const Json& args, const char* key, bool& out) {
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

// The options of open or save, or the message rejecting them.
std::variant<FileOptions, std::string> file_options(const Json& raw, std::string_view command) {
  // Arguments that are not an object are read as an empty one. Since each option may be left out,
  // such a call still opens a plain chooser.
  const Json args = raw.is_object() ? raw : Json::object();
  FileOptions options;
  const std::string prefix = std::string(command) + ": ";
  if (!optional_string(args, "title", options.title)) return prefix + "`title` must be a string";
  if (!optional_string(args, "defaultPath", options.default_path))
    return prefix + "`defaultPath` must be a string";
  if (!optional_bool(args, "directory", options.directory))
    return prefix + "`directory` must be true or false";
  if (!optional_bool(args, "multiple", options.multiple))
    return prefix + "`multiple` must be true or false";
  auto filters = args.find("filters");
  if (filters != args.end() && !filters->is_null()) {
    if (!filters->is_array()) return prefix + "`filters` must be a list";
    for (const Json& f : *filters) {
      // A filter that is not an object gets f.end() for both iterators, so the one test below
      // covers a wrong type, a missing key and a wrong value. The end checks come first in it
      // because an end iterator must not be dereferenced.
      auto name = f.is_object() ? f.find("name") : f.end();
      auto extensions = f.is_object() ? f.find("extensions") : f.end();
      if (name == f.end() || !name->is_string() || extensions == f.end() || !extensions->is_array())
        return prefix + "each filter must be {name, extensions}";
      FileFilter filter{.name = name->get<std::string>(), .extensions = {}};
      for (const Json& e : *extensions) {
        if (!e.is_string()) return prefix + "filter extensions must be strings";
        filter.extensions.push_back(e.get<std::string>());
      }
      // An empty `extensions` list passes too; it gives a filter with a name and no patterns.
      options.filters.push_back(std::move(filter));
    }
  }
  return options;
}

// Follows symbolic links, so a link to a folder counts as one; a path that does not exist gives
// false.
bool is_directory(const std::string& path) {
  return g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) != FALSE;
}

// Opens the chooser in its start folder; for a default path naming a file,
// that file is preselected (open) or its name filled in (save).
void apply_start(GtkFileChooser* chooser,
                 const DialogFolders& folders,
                 const std::string& kind,
                 const std::string& default_path,
                 bool saving) {
  // The default path already plays its part here: for "/a/b.txt" with "/a" present the start is
  // "/a", and the code below deals with "b.txt" alone.
  const std::string start = chooser_start_folder(folders, kind, default_path);
  if (!start.empty()) gtk_file_chooser_set_current_folder(chooser, start.c_str());
  // A default path that is itself a folder is already the start folder. Without this return,
  // saving with "/a/Books" would also suggest "Books" as the file's name.
  if (default_path.empty() || is_directory(default_path)) return;
  if (saving) {
    std::string name = std::filesystem::path(default_path).filename().string();
    // The name is empty for a path ending in a separator, such as "/a/new/"; the chooser then
    // keeps its own name field.
    if (!name.empty()) gtk_file_chooser_set_current_name(chooser, name.c_str());
  } else if (g_file_test(default_path.c_str(), G_FILE_TEST_EXISTS)) {
    gtk_file_chooser_set_filename(chooser, default_path.c_str());
  }
}

// What the response handler needs after run_chooser has returned. It is allocated there, travels
// as the signal's data pointer, and is freed by on_chooser_response.
struct PendingChooser {
  CallPtr call;
  // The reference returned by gtk_file_chooser_native_new. A raw pointer releases nothing when the
  // struct goes, so the handler unrefs it by hand.
  GtkFileChooserNative* dialog = nullptr;
  bool multiple = false;
  std::shared_ptr<DialogFolders> folders;
  std::string kind;
};

// Answers the call with null when the user cancels, with a list of paths for a multiple choice,
// and otherwise with one path or a rejection. It is called from GTK's C code, through which no
// exception may pass, hence the catch and the noexcept.
void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) noexcept {
  // Takes ownership back from the signal, so the data is freed on each way out. The handler must
  // not run a second time with the same pointer.
  std::unique_ptr<PendingChooser> pending(static_cast<PendingChooser*>(data));
  try {
    if (response != GTK_RESPONSE_ACCEPT) {
      pending->call->resolve(Json(nullptr));
    } else if (pending->multiple) {
      Json paths = Json::array();
      // The caller owns both the list and its strings. GTK leaves out places with no local path,
      // where the single choice below rejects the call.
      GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
      for (GSList* f = files; f != nullptr; f = f->next) {
        // The first path alone is remembered: there is one folder per kind, so each further path
        // would overwrite that entry and write the file again.
        if (f == files)
          remember_chosen(*pending->folders, pending->kind, static_cast<const char*>(f->data));
        paths.push_back(static_cast<const char*>(f->data));
        // Freed only now, because remember_chosen and the JSON string have both copied from it.
        g_free(f->data);
      }
      g_slist_free(files);
      pending->call->resolve(std::move(paths));
    } else {
      char* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
      if (file == nullptr) {
        // A place with no local path (a network location) cannot be used.
        pending->call->reject("the chosen place is not a local file");
      } else {
        // Copied first so that GTK's buffer is already freed when the calls below run, either of
        // which may throw.
        std::string chosen(file);
        g_free(file);
        remember_chosen(*pending->folders, pending->kind, chosen);
        pending->call->resolve(Json(std::move(chosen)));
      }
    }
  } catch (const std::exception& e) {
    pending->call->reject(e.what());
  }
  // Outside the try block, so the dialog is released after a choice, a cancel or an exception
  // alike.
  g_object_unref(pending->dialog);
}

// Builds and shows the chooser, then returns at once; the call stays open until
// on_chooser_response answers it. Must run on the GTK thread.
void run_chooser(const CallPtr& call,
                 GtkWindow* parent,
                 const FileOptions& options,
                 bool saving,
                 const std::shared_ptr<DialogFolders>& folders) {
  // Saving is tested first, so a save call with `directory` set still gets an ordinary save
  // chooser.
  GtkFileChooserAction action = saving              ? GTK_FILE_CHOOSER_ACTION_SAVE
                                : options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                    : GTK_FILE_CHOOSER_ACTION_OPEN;
  const char* title = options.title ? options.title->c_str() : (saving ? "Save" : "Open");
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title, parent, action, saving ? "_Save" : "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  if (saving) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!saving && options.multiple) gtk_file_chooser_set_select_multiple(chooser, TRUE);
  // Each filter becomes one entry in the chooser's list. A filter with "md" and "txt" gets the
  // patterns "*.[mM][dD]" and "*.[tT][xX][tT]", and a file matching either is shown.
  for (const FileFilter& f : options.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& e : f.extensions)
      gtk_file_filter_add_pattern(filter, extension_glob(e).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }
  // One key serves both ends: apply_start looks up the last folder under it, and the response
  // handler stores the new one under it. Computing it differently in the two places would lose the
  // memory.
  const std::string kind = chooser_kind(saving, options.directory && !saving, options.filters);
  apply_start(chooser, *folders, kind, options.default_path.value_or(""), saving);

  // Copies what is needed later, since `options` belongs to the caller and is gone by the time the
  // user answers.
  auto* pending = new PendingChooser{.call = call,
                                     .dialog = dialog,
                                     .multiple = !saving && options.multiple,
                                     .folders = folders,
                                     .kind = kind};
  // Connected before the dialog is shown, so that no response can come without a handler.
  g_signal_connect(dialog, "response", G_CALLBACK(on_chooser_response), pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// Keeps the call alive while the message is on screen; freed by on_message_response.
struct PendingMessage {
  CallPtr call;
};

// The response code is ignored: the OK button and closing the window both resolve the call with
// null.
void on_message_response(GtkDialog* dialog, gint, gpointer data) noexcept {
  std::unique_ptr<PendingMessage> pending(static_cast<PendingMessage*>(data));
  // GTK holds its own reference to a top-level window, so the dialog is ended with destroy and not
  // with an unref.
  gtk_widget_destroy(GTK_WIDGET(dialog));
  pending->call->resolve(Json(nullptr));
}

// Checks the arguments and shows the message without waiting; the call is answered when the dialog
// is closed. Both rejections come before the dialog is created, so there is nothing to undo.
void show_message(const CallPtr& call, GtkWindow* parent) {
  const Json args = call->args().is_object() ? call->args() : Json::object();
  std::optional<std::string> title;
  std::optional<std::string> message;
  std::optional<std::string> kind;
  // `message` is the one required argument. Null counts as missing, an empty string does not.
  if (!optional_string(args, "title", title) || !optional_string(args, "kind", kind) ||
      !optional_string(args, "message", message) || !message) {
    call->reject("message: the arguments must be {message, title?, kind?} with string values");
    return;
  }
  GtkMessageType type = GTK_MESSAGE_INFO;
  // Compared exactly, so "Warning" is refused; an absent kind keeps the info type.
  if (kind && *kind == "warning")
    type = GTK_MESSAGE_WARNING;
  else if (kind && *kind == "error")
    type = GTK_MESSAGE_ERROR;
  else if (kind && *kind != "info") {
    call->reject("message: `kind` must be \"info\", \"warning\" or \"error\"");
    return;
  }
  // The text goes through "%s", never as a format or markup of its own.
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
      GTK_BUTTONS_OK, "%s", message->c_str());
  if (title) gtk_window_set_title(GTK_WINDOW(dialog), title->c_str());
  g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), new PendingMessage{call});
  gtk_widget_show(dialog);
}

// An empty path means there is none, as with the parent of the bare file name "road.pdf".
bool is_existing_folder(const std::string& path) { return !path.empty() && is_directory(path); }

}  // namespace

// Builds the key under which the last folder is kept. Filter names, order, letter case and
// duplicates make no difference: saving with {"md", "DOCX"} and {"MD"} gives "save:docx,md". With
// no filters the key is "open:" or "save:" alone, and any folder chooser shares "folder".
std::string chooser_kind(bool saving, bool directory, const std::vector<FileFilter>& filters) {
  if (directory) return "folder";
  std::vector<std::string> extensions;
  for (const FileFilter& f : filters) {
    for (const std::string& e : f.extensions) {
      std::string lower = e;
      // ASCII only: extensions are compared as the filters match them.
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      extensions.push_back(std::move(lower));
    }
  }
  // The sort must come first, since std::unique drops only neighbouring duplicates.
  std::sort(extensions.begin(), extensions.end());
  extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
  std::string kind = saving ? "save:" : "open:";
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    if (i > 0) kind += ',';
    kind += extensions[i];
  }
  return kind;
}

// Reads the folders kept by remember_chosen. A missing or damaged file is no error: the result
// then has no remembered folders, but still carries `home` and `file`, so a later choice can be
// written.
DialogFolders load_dialog_folders(std::filesystem::path file, std::string home) {
  DialogFolders folders{.home = std::move(home), .last_used = {}, .file = std::move(file)};
  std::ifstream in(folders.file, std::ios::binary);
  if (!in) return folders;
  std::ostringstream text;
  text << in.rdbuf();
  // Without exceptions a syntax error comes back as a discarded value, which the next line tests
  // for.
  auto doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return folders;
  for (const auto& [kind, folder] : doc.items()) {
    // A bad entry is skipped by itself; the others are kept.
    if (folder.is_string()) folders.last_used[kind] = folder.get<std::string>();
  }
  return folders;
}

// Stores the folder that holds the choice, even when the choice is a folder: "/w/Books/Novel"
// records "/w/Books", so the next chooser opens among its neighbours.
void remember_chosen(DialogFolders& folders, const std::string& kind, const std::string& chosen) {
  std::filesystem::path path(chosen);
  // A folder chosen with a trailing separator has an empty file name.
  if (!path.has_filename()) path = path.parent_path();
  // "/w/Books/" has become "/w/Books" above and gives "/w" here; without that step it would give
  // "/w/Books".
  const std::string folder = path.parent_path().string();
  if (folder.empty()) return;
  folders.last_used[kind] = folder;
  // With no file set, the memory lasts as long as this object.
  if (folders.file.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, f] : folders.last_used) doc[k] = f;
  // A folder name that is not UTF-8 is kept with its bad bytes replaced,
  // and so later passed over as a folder that no longer exists.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::error_code ec;
  // The error code keeps this from throwing. If the folder cannot be made, the write below fails
  // and is ignored as well.
  std::filesystem::create_directories(folders.file.parent_path(), ec);
  // Not kept costs only the next run's start folder (home); the choice
  // itself has already been made, so the failure is not the author's to see.
  (void)write_file_atomic(
      folders.file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Tries the default path as a folder, then its parent, then the folder remembered for the kind,
// then home. Folders are tested at each call, so one deleted since is passed over; home is
// returned untested and may be empty.
std::string chooser_start_folder(const DialogFolders& folders,
                                 const std::string& kind,
                                 const std::string& default_path) {
  if (is_existing_folder(default_path)) return default_path;
  const std::string parent = std::filesystem::path(default_path).parent_path().string();
  if (is_existing_folder(parent)) return parent;
  auto last = folders.last_used.find(kind);
  if (last != folders.last_used.end() && is_existing_folder(last->second)) return last->second;
  return folders.home;
}

// Turns an extension into a pattern that ignores ASCII letter case by giving each letter as a
// pair: "mp3" becomes "*.[mM][pP]3". A lone "*" stays as it is and so also matches names without a
// dot.
std::string extension_glob(std::string_view extension) {
  if (extension == "*") return "*";
  std::string glob = "*.";
  for (char c : extension) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    if (lower || upper) {
      const char l = lower ? c : static_cast<char>(c - 'A' + 'a');
      const char u = upper ? c : static_cast<char>(c - 'a' + 'A');
      glob += '[';
      glob += l;
      glob += u;
      glob += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      // In brackets a glob character stands for itself, so "a?" gives "*.[aA][?]" and does not
      // match "x.ab".
      glob += '[';
      glob += c;
      glob += ']';
    } else {
      // Digits, dots and the bytes of non-ASCII letters are copied unchanged, which leaves UTF-8
      // sequences whole but their letter case significant.
      glob += c;
    }
  }
  return glob;
}

// The open and save handlers and their pending choosers share one DialogFolders, so a choice made
// in one is seen by the next.
Plugin dialog_plugin(ParentWindow parent, DialogFolders start_folders) {
  Plugin plugin{.id = "dialog", .commands = {}};
  auto folders = std::make_shared<DialogFolders>(std::move(start_folders));
  // "open" and "save" differ only in the chooser's action.
  auto chooser = [parent, folders](std::string_view command, bool save) {
    // `command` is a view kept for the life of the handler, so it must point to text that lives as
    // long; the literals passed below do.
    return [parent, folders, command, save](const CallPtr& call) {
      auto options = file_options(call->args(), command);
      if (auto* error = std::get_if<std::string>(&options)) {
        call->reject(*error);
        return;
      }
      // The parent is asked for at each call, not when the plug-in is built. With no function set
      // the chooser has no parent window.
      run_chooser(call, parent ? parent() : nullptr, std::get<FileOptions>(options), save, folders);
    };
  };
  plugin.commands["open"] = chooser("open", false);
  plugin.commands["save"] = chooser("save", true);
  plugin.commands["message"] = [parent](const CallPtr& call) {
    show_message(call, parent ? parent() : nullptr);
  };
  return plugin;
}

}  // namespace shell
