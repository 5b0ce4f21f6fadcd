// The two typesetting commands: `typeset_preview` draws pages of a book as
// PNG files and reports each over a channel, `typeset_pdf` sets the whole
// book as a PDF file.
//
// A command decodes its arguments on the calling (main) thread and rejects a
// call whose arguments are missing or of the wrong form before anything
// runs. The job then runs on the shell's pool for blocking work, never on
// the main thread, and its answer is given from the main thread. Every
// `PageDrawn` message of a preview is sent from the job before the job
// answers, so the page sees all of them before the answer. A full-book
// preview sends pages while the book is still being laid out, and a restart
// when it has to be set again; the answer carries the final page count.
//
// `out` and `dir` must lie inside a print folder: a folder directly inside
// the system temporary directory whose name starts with "quillmere-print-".
// That is all the interface ever passes, and it keeps a page script from
// making the program write anywhere else.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <shell/ipc.hpp>
#include <shell/result.hpp>
#include <string>
#include <string_view>
#include <typeset/book.hpp>
#include <vector>

namespace app_lib {

struct PdfArgs {
  std::string document;
  std::string print_style;
  std::string resources;
  std::optional<std::string> bundle;
  std::string out;
};

struct PreviewArgs {
  std::string document;
  std::string print_style;
  std::string resources;
  std::optional<std::string> bundle;
  double ppi = 0;
  std::vector<std::size_t> wanted;
  std::string dir;
  std::shared_ptr<shell::Channel> on_page;
};

// The arguments of a call, decoded in the order of the command's argument
// list; the first one missing or of the wrong form gives the message, which
// names the argument and the command. `out` and `dir` outside a print folder
// are refused here too.
shell::Result<PdfArgs> decode_pdf_args(shell::Call& call);
shell::Result<PreviewArgs> decode_preview_args(shell::Call& call);

// Whether `path` (as the page passed it; a relative path counts from the
// working folder) lies inside a print folder of `temp`. With `folder_itself`
// the print folder itself also counts. A path with a "." or ".." step, a
// U+0000, or whose print folder is not a real folder (a symbolic link, say)
// or not the user's own does not count.
bool in_print_folder(std::string_view path, const std::filesystem::path& temp, bool folder_itself);

// The message body of one report of a preview: for a page, {count, page,
// name}, members in that order, the count null while the book is still
// being laid out; for a restart, {restart: true}.
shell::OrderedJson page_drawn(const typeset::book::Drawn& drawn);

// The preview's answer: [page count, [file names], {sheet}], the sheet's
// members in the order the page's contract lists them, a value that is not
// finite becoming null.
shell::OrderedJson preview_answer(const typeset::book::Pages& pages);

// The blocking bodies, run on a pool thread: the engine's job, then for the
// PDF the file. Success is the answer's value; failure the rejection text.
shell::Result<shell::Value> run_pdf(PdfArgs args);
shell::Result<shell::Value> run_preview(PreviewArgs args);

// Decodes the call's arguments, then starts the job on the pool; answers
// every call exactly once.
void start_typeset_pdf(const shell::CallPtr& call);
void start_typeset_preview(const shell::CallPtr& call);

}  // namespace app_lib
