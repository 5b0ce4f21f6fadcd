// The typesetting commands: argument decoding, the jobs on the pool, and the
// answers.
//
// Order of what reaches the page: a preview job sends each PageDrawn on its
// channel from the pool thread right after the page's file is written; the
// answer is posted to the main thread only when the job has returned. The
// bridge carries channel messages and answers through one first-in,
// first-out queue, so every message is delivered before the answer.
//
// A job catches everything it throws: an exception becomes the rejection
// "the typesetter did not finish: ...", so none can reach the pool's catch-all
// (which would leave the call to be rejected only when dropped) or the main
// loop.
#include "typeset_commands.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <exception>
#include <functional>
#include <shell/bridge.hpp>
#include <shell/pool.hpp>
#include <system_error>
#include <utility>

namespace app_lib {
namespace {

namespace fs = std::filesystem;
using shell::Json;
using shell::OrderedJson;

constexpr std::string_view pdf_command = "typeset_pdf";
constexpr std::string_view preview_command = "typeset_preview";
constexpr std::string_view print_folder_prefix = "quillmere-print-";
constexpr std::string_view not_finished = "the typesetter did not finish: ";

shell::Failure invalid(std::string_view command, std::string_view key, std::string_view problem) {
  std::string message = "invalid args `";
  message += key;
  message += "` for command `";
  message += command;
  message += "`: ";
  message += problem;
  return shell::fail(std::move(message));
}

// Reads the arguments of one call in order; the first fault is kept and
// every later read is skipped, so the message names the first argument that
// is wrong.
class Reader {
 public:
  Reader(shell::Call& call, std::string_view command) : call_(call), command_(command) {}

  std::string text(std::string_view key) {
    const Json* value = find(key);
    if (value == nullptr) return {};
    if (!value->is_string()) {
      fault(key, "expected a string");
      return {};
    }
    return value->get<std::string>();
  }

  std::optional<std::string> optional_text(std::string_view key) {
    if (failure_) return std::nullopt;
    const Json& args = call_.args();
    const auto it = args.is_object() ? args.find(key) : args.end();
    if (it == args.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) {
      fault(key, "expected a string or null");
      return std::nullopt;
    }
    return it->get<std::string>();
  }

  double number(std::string_view key) {
    const Json* value = find(key);
    if (value == nullptr) return 0;
    if (!value->is_number()) {
      fault(key, "expected a number");
      return 0;
    }
    return value->get<double>();
  }

  std::vector<std::size_t> whole_numbers(std::string_view key) {
    const Json* value = find(key);
    if (value == nullptr) return {};
    std::vector<std::size_t> numbers;
    bool ok = value->is_array();
    if (ok) {
      numbers.reserve(value->size());
      for (const Json& item : *value) {
        // Whole numbers only: a fraction, a negative number or one beyond
        // 64 bits (which the parser keeps as a float) is no page number.
        if (item.is_number_unsigned()) {
          numbers.push_back(item.get<std::size_t>());
        } else if (item.is_number_integer() && item.get<std::int64_t>() >= 0) {
          numbers.push_back(static_cast<std::size_t>(item.get<std::int64_t>()));
        } else {
          ok = false;
          break;
        }
      }
    }
    if (!ok) {
      fault(key, "expected an array of non-negative whole numbers");
      return {};
    }
    return numbers;
  }

  std::shared_ptr<shell::Channel> channel(std::string_view key) {
    if (failure_) return nullptr;
    std::shared_ptr<shell::Channel> channel = call_.channel(key);
    if (!channel) fault(key, "expected a channel");
    return channel;
  }

  // A path argument that must lie in a print folder.
  std::string print_path(std::string_view key, bool folder_itself) {
    std::string path = text(key);
    if (failure_) return path;
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (error || !in_print_folder(path, temp, folder_itself)) {
      fault(key, "must lie inside a quillmere-print- folder of the temporary directory");
    }
    return path;
  }

  const std::optional<shell::Failure>& failure() const { return failure_; }

 private:
  const Json* find(std::string_view key) {
    if (failure_) return nullptr;
    const Json& args = call_.args();
    const auto it = args.is_object() ? args.find(key) : args.end();
    if (it == args.end()) {
      fault(key, "missing required key");
      return nullptr;
    }
    return &*it;
  }

  void fault(std::string_view key, std::string_view problem) {
    if (!failure_) failure_ = invalid(command_, key, problem);
  }

  shell::Call& call_;
  std::string_view command_;
  std::optional<shell::Failure> failure_;
};

OrderedJson finite_or_null(double value) {
  return std::isfinite(value) ? OrderedJson(value) : OrderedJson(nullptr);
}

// Runs a blocking body with every exception turned into the rejection that
// says the job did not finish.
shell::Result<shell::Value> guarded(const std::function<shell::Result<shell::Value>()>& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    return shell::fail(std::string(not_finished) + "the job aborted: " + e.what());
  } catch (...) {
    return shell::fail(std::string(not_finished) + "the job aborted");
  }
}

void answer(const shell::CallPtr& call, shell::Result<shell::Value> outcome) {
  if (outcome) {
    call->resolve(std::move(outcome).value());
  } else {
    call->reject(outcome.error());
  }
}

// Hands the body to the pool and the answer to the main thread.
void start(const shell::CallPtr& call, std::function<shell::Result<shell::Value>()> body) {
  try {
    shell::Pool::shared().submit([call, body = std::move(body)]() mutable {
      shell::Result<shell::Value> outcome = guarded(body);
      // The arguments (the whole book, perhaps) go now, not with the answer.
      body = nullptr;
      shell::post_to_main(
          [call, outcome = std::move(outcome)]() mutable { answer(call, std::move(outcome)); });
    });
  } catch (const std::exception& e) {
    call->reject(std::string(not_finished) + "the job could not be started: " + e.what());
  }
}

}  // namespace

bool in_print_folder(std::string_view text, const fs::path& temp, bool folder_itself) {
  if (text.empty() || text.find('\0') != std::string_view::npos) return false;
  std::error_code error;
  const fs::path path = fs::absolute(fs::path(text), error);
  if (error) return false;
  for (const fs::path& part : path) {
    if (part == "." || part == "..") return false;
  }

  // The temporary directory as given and as resolved, since /tmp may itself
  // be reached through a link.
  std::vector<fs::path> roots{temp.lexically_normal()};
  if (fs::path real = fs::canonical(temp, error); !error) roots.push_back(real);
  for (fs::path root : roots) {
    if (!root.has_filename()) root = root.parent_path();
    auto it = path.begin();
    bool under = true;
    for (const fs::path& part : root) {
      if (it == path.end() || *it != part) {
        under = false;
        break;
      }
      ++it;
    }
    if (!under || it == path.end()) continue;
    const std::string folder = it->string();
    if (folder.compare(0, print_folder_prefix.size(), print_folder_prefix) != 0) continue;
    const fs::path print_folder = root / folder;
    ++it;
    // A trailing separator leaves an empty last step: the folder itself.
    const bool below = it != path.end() && !it->empty();
    if (!below && !folder_itself) continue;
    struct stat info {};
    if (::lstat(print_folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    // A print folder another user made in the shared temporary directory
    // could be theirs to watch or swap: only the user's own counts.
    if (info.st_uid != ::geteuid()) continue;
    return true;
  }
  return false;
}

shell::Result<PdfArgs> decode_pdf_args(shell::Call& call) {
  Reader read(call, pdf_command);
  PdfArgs args;
  args.document = read.text("document");
  args.print_style = read.text("printStyle");
  args.resources = read.text("resources");
  args.bundle = read.optional_text("bundle");
  args.out = read.print_path("out", false);
  if (read.failure()) return *read.failure();
  return args;
}

shell::Result<PreviewArgs> decode_preview_args(shell::Call& call) {
  Reader read(call, preview_command);
  PreviewArgs args;
  args.document = read.text("document");
  args.print_style = read.text("printStyle");
  args.resources = read.text("resources");
  args.bundle = read.optional_text("bundle");
  args.ppi = read.number("ppi");
  args.wanted = read.whole_numbers("wanted");
  args.dir = read.print_path("dir", true);
  args.on_page = read.channel("onPage");
  if (read.failure()) return *read.failure();
  return args;
}

OrderedJson page_drawn(const typeset::book::Drawn& drawn) {
  if (drawn.restart) return OrderedJson{{"restart", true}};
  OrderedJson count = nullptr;
  if (drawn.count) count = *drawn.count;
  return OrderedJson{{"count", std::move(count)}, {"page", drawn.page}, {"name", drawn.name}};
}

OrderedJson preview_answer(const typeset::book::Pages& pages) {
  const typeset::book::Sheet& s = pages.sheet;
  OrderedJson sheet = OrderedJson::object();
  sheet["width"] = finite_or_null(s.width);
  sheet["height"] = finite_or_null(s.height);
  sheet["trimWidth"] = finite_or_null(s.trim_width);
  sheet["trimHeight"] = finite_or_null(s.trim_height);
  sheet["inside"] = finite_or_null(s.inside);
  sheet["outside"] = finite_or_null(s.outside);
  sheet["top"] = finite_or_null(s.top);
  sheet["bottom"] = finite_or_null(s.bottom);
  sheet["safeGutter"] = finite_or_null(s.safe_gutter);
  sheet["safeEdge"] = finite_or_null(s.safe_edge);
  return OrderedJson::array({pages.count, pages.names, std::move(sheet)});
}

shell::Result<shell::Value> run_pdf(PdfArgs args) {
  std::optional<fs::path> bundle;
  if (args.bundle) bundle = fs::path(*args.bundle);
  std::vector<std::string> warnings;
  typeset::Result<std::vector<std::uint8_t>> pdf = typeset::book::render(
      args.document, args.print_style, fs::path(args.resources), bundle, warnings);
  if (!pdf) return pdf.failure();
  // The book's texts are no longer needed while the file is written.
  args.document = {};
  args.print_style = {};
  typeset::Result<typeset::Done> written =
      typeset::book::replace_file(fs::path(args.out), pdf.value());
  if (!written) return shell::fail(args.out + ": " + written.error());
  return shell::Value(Json(std::move(warnings)));
}

shell::Result<shell::Value> run_preview(PreviewArgs args) {
  std::optional<fs::path> bundle;
  if (args.bundle) bundle = fs::path(*args.bundle);
  const std::shared_ptr<shell::Channel> channel = args.on_page;
  auto report_page = [&channel](const typeset::book::Drawn& drawn) {
    // A message that cannot be made or delivered (the page is gone, say)
    // does not stop the drawing.
    try {
      channel->send(page_drawn(drawn));
    } catch (...) {
    }
  };
  typeset::Result<typeset::book::Pages> pages =
      typeset::book::preview(args.document, args.print_style, fs::path(args.resources), bundle,
                             args.ppi, args.wanted, fs::path(args.dir), report_page);
  if (!pages) return pages.failure();
  return shell::Value(preview_answer(pages.value()));
}

void start_typeset_pdf(const shell::CallPtr& call) {
  shell::Result<PdfArgs> args = decode_pdf_args(*call);
  if (!args) return call->reject(args.error());
  start(call, [args = std::move(args).value()]() mutable { return run_pdf(std::move(args)); });
}

void start_typeset_preview(const shell::CallPtr& call) {
  shell::Result<PreviewArgs> args = decode_preview_args(*call);
  if (!args) return call->reject(args.error());
  start(call, [args = std::move(args).value()]() mutable { return run_preview(std::move(args)); });
}

}  // namespace app_lib
