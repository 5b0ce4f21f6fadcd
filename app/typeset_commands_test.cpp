// The typesetting commands: what they accept, where they may write, the
// order of what they send, and their answers, with the real engine.
#include "typeset_commands.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace app_lib {
namespace {

namespace fs = std::filesystem;
using shell::Json;

// The print resources beside the program in the build tree; the tests run
// from <build>/tests.
fs::path resources() {
  // The link names the running test program: for <build>/tests/x the two parent steps give
  // <build>, so the result does not depend on the working folder.
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "resources" / "print";
}

// What reached the page, in order, from whichever thread.
struct Log {
  // Guards `events`: a preview job sends its messages from a pool thread while the main thread
  // adds the answer or copies the list.
  std::mutex mutex;
  std::vector<std::string> events;
  void add(std::string event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }
  // Hands out a copy, so a test can compare the events without holding the lock.
  std::vector<std::string> copy() {
    std::lock_guard lock(mutex);
    return events;
  }
};

// Writes each message into the log it shares with its FakeCall, so messages and answer form one
// ordered list. When broken, both send overloads throw before anything is logged, which is the
// failure that run_preview's page callback has to absorb.
class RecordingChannel : public shell::Channel {
 public:
  RecordingChannel(std::shared_ptr<Log> log, bool broken) : log_(std::move(log)), broken_(broken) {}
  void send(Json message) override { record(message.dump()); }
  // The overload run_preview uses, since page_drawn returns an OrderedJson; the dumped text keeps
  // the members in the order they were inserted.
  void send(shell::OrderedJson message) override { record(message.dump()); }

 private:
  void record(std::string text) {
    if (broken_) throw std::runtime_error("the page is gone");
    log_->add("message " + text);
  }

  std::shared_ptr<Log> log_;
  bool broken_;
};

// Plays the page's side of a call: it supplies the arguments, hands out channels and keeps the
// answer as text that starts with "resolved " or "rejected ". Tests start a command with it, call
// wait(), then read `log` for the order of events.
class FakeCall : public shell::Call {
 public:
  FakeCall(std::string name, Json args, bool broken_channel = false)
      : name_(std::move(name)), args_(std::move(args)), broken_channel_(broken_channel) {}

  const std::string& name() const override { return name_; }
  const Json& args() const override { return args_; }
  const shell::Bytes* payload() const override { return nullptr; }
  void resolve(shell::Value value) override {
    // A value for which json_text gives no text is recorded as "resolved bytes".
    finish("resolved " + shell::json_text(value).value_or("bytes"));
  }
  void reject(std::string message) override { finish("rejected " + message); }
  std::shared_ptr<shell::Channel> channel(std::string_view key) override {
    const auto it = args_.find(key);
    // Only an object with a "__channel" member yields a channel. An absent key or plain text gives
    // null, which the argument reader reports as "expected a channel".
    if (it == args_.end() || !it->is_object() || !it->contains("__channel")) return nullptr;
    return std::make_shared<RecordingChannel>(log, broken_channel_);
  }

  // Runs the main loop until the call is answered; the answer must come on
  // this (the main) thread.
  std::string wait() {
    // The limit is taken from the steady clock, so a change of the system time neither shortens
    // nor lengthens the wait.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!answered_ && std::chrono::steady_clock::now() < give_up) {
      // With FALSE the iteration does not block: it returns false at once when nothing was
      // dispatched, and the 1 ms sleep then keeps this loop from spinning.
      if (!g_main_context_iteration(nullptr, FALSE)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    // A job that never answers makes the caller's comparison fail with this text instead of
    // hanging the test run.
    if (!answered_) return "no answer";
    EXPECT_EQ(answer_thread_, std::this_thread::get_id()) << "answered off the main thread";
    return answer_;
  }
  bool answered() const { return answered_; }

  // Shared with the channels this call hands out, so a channel that a job still holds has a valid
  // log even after the call is gone.
  std::shared_ptr<Log> log = std::make_shared<Log>();

 private:
  void finish(std::string text) {
    EXPECT_FALSE(answered_) << "answered twice";
    answer_thread_ = std::this_thread::get_id();
    log->add("answer");
    answer_ = std::move(text);
    // Set last, because wait() polls this flag and then reads the text and the thread id. The flag
    // is atomic so that an answer given on the wrong thread is still seen, and reported, by the
    // waiting thread.
    answered_ = true;
  }

  std::string name_;
  Json args_;
  bool broken_channel_;
  std::string answer_;
  std::thread::id answer_thread_;
  std::atomic<bool> answered_{false};
};

// A fresh print folder in the system temporary directory, removed after.
class PrintFolder {
 public:
  PrintFolder() {
    std::string templ = (fs::temp_directory_path() / "quillmere-print-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string. The new
    // folder belongs to the user running the test and its name starts with "quillmere-print-",
    // which are both conditions of in_print_folder.
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
  }
  ~PrintFolder() {
    std::error_code ignored;
    // The error_code overload is used because an exception must not leave a destructor.
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
      names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted to make them
    // comparable with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

// Three short chapters, each on a recto: seven pages.
const std::string book = R"({"title": "T", "author": "A", "wordCount": 30, "blocks": [
  {"type": "titlePage", "title": "T", "author": "A"},
  {"type": "chapterBreak", "id": "1", "heading": "One", "subheading": ""},
  {"type": "paragraph", "runs": [{"text": "\"First,\" she said."}]},
  {"type": "chapterBreak", "id": "2", "heading": "Two", "subheading": ""},
  {"type": "paragraph", "runs": [{"text": "Second."}]},
  {"type": "chapterBreak", "id": "3", "heading": "Three", "subheading": ""},
  {"type": "paragraph", "runs": [{"text": "Third."}]}]})";

// A complete set of valid arguments, which tests then spoil one key at a time. An empty `wanted`
// asks for every page. For `onPage` FakeCall only looks for the "__channel" key and does not read
// its number.
Json preview_args(const fs::path& dir, Json wanted = Json::array()) {
  return Json{{"document", book},
              {"printStyle", "{}"},
              {"resources", resources()},
              {"bundle", nullptr},
              {"ppi", 12},
              {"wanted", std::move(wanted)},
              {"dir", dir.string()},
              {"onPage", {{"__channel", 7}}}};
}

// Leaves `bundle` out on purpose: the reader treats an absent optional text like null, so this set
// is still valid.
Json pdf_args(const fs::path& out) {
  return Json{
      {"document", book}, {"printStyle", "{}"}, {"resources", resources()}, {"out", out.string()}};
}

TEST(TypesetArguments, TheFirstArgumentMissingOrOfTheWrongFormIsNamed) {
  PrintFolder folder;
  const std::string dir = folder.path().string();
  const std::string outside_message =
      "must lie inside a quillmere-print- folder of the temporary directory";
  struct Case {
    std::string name;
    Json args;
    std::string message;  // empty: accepted
  };
  auto with = [&](std::string key, Json value) {
    Json args = preview_args(folder.path());
    // A discarded value is the mark for "remove this key". Null cannot serve for that, since a key
    // that is present but null is itself one of the cases.
    if (value.is_discarded()) {
      args.erase(key);
    } else {
      args[key] = std::move(value);
    }
    return args;
  };
  const Json absent = Json(Json::value_t::discarded);
  // Each case differs from a valid call in one key at most, so the message can only come from that
  // key. In `wanted`, the literal 1 is a signed integer and is accepted by the reader's second
  // branch, while the largest 64-bit number is unsigned and takes the first. For [1, -2] the
  // reader stops at the second item and drops the 1 it had already read.
  const Case cases[] = {
      {"all there", preview_args(folder.path()), ""},
      {"no bundle", with("bundle", absent), ""},
      {"a bundle", with("bundle", "/books/b"), ""},
      {"whole pages as large as they come",
       with("wanted", Json::array({1, std::numeric_limits<std::uint64_t>::max()})), ""},
      {"no document", with("document", absent),
       "`document` for command `typeset_preview`: missing required key"},
      {"document not text", with("document", 3),
       "`document` for command `typeset_preview`: expected a string"},
      {"print style null", with("printStyle", nullptr),
       "`printStyle` for command `typeset_preview`: expected a string"},
      {"bundle a number", with("bundle", 1),
       "`bundle` for command `typeset_preview`: expected a string or null"},
      {"ppi as text", with("ppi", "96"), "`ppi` for command `typeset_preview`: expected a number"},
      {"negative page", with("wanted", Json::array({1, -2})),
       "`wanted` for command `typeset_preview`: expected an array of non-negative whole numbers"},
      {"fraction of a page", with("wanted", Json::array({1.5})),
       "`wanted` for command `typeset_preview`: expected an array of non-negative whole numbers"},
      {"wanted not a list", with("wanted", "1"),
       "`wanted` for command `typeset_preview`: expected an array of non-negative whole numbers"},
      {"dir outside", with("dir", "/home"),
       "`dir` for command `typeset_preview`: " + outside_message},
      {"no channel", with("onPage", absent),
       "`onPage` for command `typeset_preview`: expected a channel"},
      {"channel as text", with("onPage", "pages"),
       "`onPage` for command `typeset_preview`: expected a channel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCall call("typeset_preview", c.args);
    shell::Result<PreviewArgs> decoded = decode_preview_args(call);
    if (c.message.empty()) {
      EXPECT_TRUE(decoded) << decoded.error();
    } else {
      // The test must stop here if decoding succeeded, because the next line reads the error of a
      // failed result.
      ASSERT_FALSE(decoded);
      EXPECT_EQ(decoded.error(), "invalid args " + c.message);
    }
  }

  // In argument order: a wrong `ppi` is named before a wrong `dir`.
  Json both = with("ppi", "96");
  // Two arguments are wrong now. `ppi` is read first and its fault is kept; the later read of
  // `dir` is skipped and cannot replace the message.
  both["dir"] = "/home";
  FakeCall call("typeset_preview", both);
  EXPECT_EQ(decode_preview_args(call).error(),
            "invalid args `ppi` for command `typeset_preview`: expected a number");

  // The three required texts are valid and the bundle may be absent, so the first fault is the
  // path, which lies outside the temporary directory.
  FakeCall pdf("typeset_pdf", pdf_args("/home/book.pdf"));
  EXPECT_EQ(decode_pdf_args(pdf).error(),
            "invalid args `out` for command `typeset_pdf`: " + outside_message);
}

TEST(TypesetArguments, ARefusedCallIsAnsweredAtOnceAndNoJobStarts) {
  PrintFolder folder;
  Json args = preview_args(folder.path());
  args["ppi"] = "96";
  auto call = std::make_shared<FakeCall>("typeset_preview", args);
  start_typeset_preview(call);
  // Checked before wait() runs the main loop: the rejection is given directly on the calling
  // thread, before anything is handed to the pool. An answer posted to the main loop would not
  // have arrived yet.
  ASSERT_TRUE(call->answered());
  EXPECT_EQ(call->wait(),
            "rejected invalid args `ppi` for command `typeset_preview`: expected a number");
  EXPECT_TRUE(folder.files().empty());
}

TEST(TypesetArguments, OnlyPathsInsideAPrintFolderOfTheTemporaryDirectoryAreAccepted) {
  PrintFolder temp;  // stands in for the temporary directory
  // This folder's own name carries the print prefix too, but in_print_folder looks only at the
  // step directly below the `temp` it is given. That is why the bare root is refused in both
  // columns.
  const fs::path root = temp.path();
  fs::create_directories(root / "quillmere-print-1" / "sub");
  fs::create_directories(root / "other");
  // The link's target is a real folder of the same user, so only the lstat check, which looks at
  // the link itself, can refuse it.
  fs::create_directory_symlink(root / "other", root / "quillmere-print-link");
  const std::string r = root.string();

  struct Case {
    std::string path;
    bool file;    // accepted for `out`
    bool folder;  // accepted for `dir`
  };
  // Only the print folder has to exist, so "sub/page" passes although no such file was made. A
  // trailing slash leaves an empty last step and counts as the folder itself: refused for `out`,
  // accepted for `dir`. Doubled slashes make no extra step. "sub/../book.pdf" would end up inside
  // the folder, yet any ".." step is refused. "quillmere-printer" has no hyphen after "print" and
  // so fails the prefix. The last path is an accepted one up to its zero byte.
  const Case cases[] = {
      {r + "/quillmere-print-1/book.pdf", true, true},
      {r + "/quillmere-print-1/sub/page", true, true},
      {r + "/quillmere-print-1", false, true},
      {r + "/quillmere-print-1/", false, true},
      {r + "//quillmere-print-1//book.pdf", true, true},
      {r + "/quillmere-print-1/../other/book.pdf", false, false},
      {r + "/quillmere-print-1/./book.pdf", false, false},
      {r + "/quillmere-print-1/sub/../book.pdf", false, false},
      {r + "/other/book.pdf", false, false},
      {r + "/quillmere-print-link/book.pdf", false, false},
      {r + "/quillmere-print-missing/book.pdf", false, false},
      {r + "/quillmere-printer/book.pdf", false, false},
      {r + "/book.pdf", false, false},
      {r, false, false},
      {"/etc/passwd", false, false},
      {"", false, false},
      {r + "/quillmere-print-1/book.pdf" + std::string(1, '\0') + "x", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(in_print_folder(c.path, root, false), c.file);
    EXPECT_EQ(in_print_folder(c.path, root, true), c.folder);
  }

  // A print folder of another user is refused. Only a superuser can give a
  // folder away, so elsewhere this part has nothing to check.
  fs::create_directories(root / "quillmere-print-theirs");
  // A group of -1 leaves the group unchanged; the owner only has to differ from the effective
  // user. When chown fails the block is skipped and the test still passes.
  if (::chown((root / "quillmere-print-theirs").c_str(), 65534, static_cast<gid_t>(-1)) == 0) {
    EXPECT_FALSE(in_print_folder(r + "/quillmere-print-theirs/book.pdf", root, false));
    EXPECT_FALSE(in_print_folder(r + "/quillmere-print-theirs", root, true));
  }

  // A relative path counts from the working folder.
  const fs::path before = fs::current_path();
  // The working folder belongs to the whole process and `root` is deleted at the end of this test,
  // so the previous folder is put back below.
  fs::current_path(root);
  EXPECT_TRUE(in_print_folder("quillmere-print-1/book.pdf", root, false));
  EXPECT_FALSE(in_print_folder("other/book.pdf", root, false));
  fs::current_path(before);
}

TEST(TypesetAnswers, PageDrawnAndThePreviewAnswerHaveTheirFixedShapeAndMemberOrder) {
  using typeset::book::Drawn;
  // The dumped text is compared, not a parsed value, because only the text shows the order of the
  // members.
  EXPECT_EQ(page_drawn(Drawn{.count = 10, .page = 3, .name = "page-00003.png"}).dump(),
            R"({"count":10,"page":3,"name":"page-00003.png"})");
  // While the book is still being laid out the count is not known yet.
  EXPECT_EQ(page_drawn(Drawn{.count = std::nullopt, .page = 1, .name = "page-00001.png"}).dump(),
            R"({"count":null,"page":1,"name":"page-00001.png"})");
  // A restart returns before the other members are added, so neither the count nor the page
  // appears in it.
  EXPECT_EQ(page_drawn(Drawn{.restart = true}).dump(), R"({"restart":true})");

  // The sheet is filled by position: width, height, trim width, trim height, inside, outside, top,
  // bottom, safe gutter, safe edge. The lines below replace top, bottom and safe edge. The name
  // given twice must come out twice.
  typeset::book::Pages pages{.count = 7,
                             .names = {"page-00003.png", "page-00003.png"},
                             .sheet = {441, 666, 432, 648, 54, 36, 54, 43.2, 27, 27}};
  // Not-a-number and infinity have no form in JSON; both take the null branch of finite_or_null,
  // so "top" and "bottom" are null in the expected text.
  pages.sheet.bottom = std::nan("");
  pages.sheet.top = std::numeric_limits<double>::infinity();
  pages.sheet.safe_edge = 13.5;
  EXPECT_EQ(preview_answer(pages).dump(),
            R"([7,["page-00003.png","page-00003.png"],)"
            R"({"width":441.0,"height":666.0,"trimWidth":432.0,"trimHeight":648.0,)"
            R"("inside":54.0,"outside":36.0,"top":null,"bottom":null,)"
            R"("safeGutter":27.0,"safeEdge":13.5}])");
}

// The log entry expected for one page: drawn(7, 1) is "message " followed by
// {"count":7,"page":1,"name":"page-00001.png"}. It goes through page_drawn itself, so the tests
// using it check which messages come and in what order, while the shape is pinned by the test
// above.
std::string drawn(std::optional<std::size_t> count, std::size_t page) {
  return "message " +
         page_drawn({.count = count, .page = page, .name = typeset::book::page_name(page)}).dump();
}

TEST(TypesetPreview, EveryPageDrawnArrivesBeforeTheAnswerFromTheMainThread) {
  struct Case {
    std::string name;
    Json wanted;
    std::string style;
    std::size_t count;
    std::vector<std::size_t> pages;
    // How many pages come first without the count: those a full-book
    // preview sends while the book is still being laid out.
    std::size_t early;
  };
  // In the seven-page book the wanted list 3, 1, 3, 0, 99 gives 3, 1, 3: the order asked for and
  // the repeat are kept, and numbers outside 1 to 7 are dropped without an error. 8 is the first
  // number past the end. With chosen pages each message already carries the count, so `early` is
  // 0.
  const Case cases[] = {
      {"every page", Json::array(), "{}", 7, {1, 2, 3, 4, 5, 6, 7}, 7},
      // The title page and the blank before the contents come early; the
      // two contents pages and the chapters wait for the end of the book.
      {"every page with contents",
       Json::array(),
       R"({"contents": true})",
       9,
       {1, 2, 3, 4, 5, 6, 7, 8, 9},
       2},
      {"repeats and pages outside the book", Json::array({3, 1, 3, 0, 99}), "{}", 7, {3, 1, 3}, 0},
      {"nothing inside the book", Json::array({0, 8}), "{}", 7, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintFolder folder;
    Json args = preview_args(folder.path(), c.wanted);
    args["printStyle"] = c.style;
    auto call = std::make_shared<FakeCall>("typeset_preview", args);
    start_typeset_preview(call);
    const std::string answer = call->wait();
    // rfind with position 0 tests only the start of the text. The test stops on a rejection, since
    // what follows could not be parsed; "resolved " is nine characters, hence the substr(9).
    ASSERT_EQ(answer.rfind("resolved ", 0), 0u) << answer;
    const Json value = Json::parse(answer.substr(9));
    EXPECT_EQ(value[0], c.count);
    std::vector<std::string> expected;
    // With contents, `early` is 2 of 9 pages: entries 0 and 1 are expected with a null count and
    // the remaining seven with the count 9.
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      expected.push_back(
          drawn(i < c.early ? std::nullopt : std::optional<std::size_t>(c.count), c.pages[i]));
    }
    expected.push_back("answer");
    // Comparing the whole list shows at once that no message is lost, repeated or out of order,
    // and that the answer comes after the last of them.
    EXPECT_EQ(call->log->copy(), expected);
    std::vector<std::string> names;
    for (const std::size_t page : c.pages) names.push_back(typeset::book::page_name(page));
    EXPECT_EQ(value[1], Json(names));
    // The answer holds 432.0, a floating-point number; Json compares numbers by value, so it
    // equals the integer here.
    EXPECT_EQ(value[2]["width"], 432);
    EXPECT_EQ(value[2]["safeGutter"], 27);
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
  }
}

TEST(TypesetPreview, TwoPreviewsAtOnceEachHearOnlyTheirOwnPages) {
  PrintFolder first;
  PrintFolder second;
  auto a = std::make_shared<FakeCall>("typeset_preview",
                                      preview_args(first.path(), Json::array({1, 2})));
  auto b =
      std::make_shared<FakeCall>("typeset_preview", preview_args(second.path(), Json::array({7})));
  // Both are started before either is waited for, so the two jobs can overlap on the pool.
  start_typeset_preview(a);
  start_typeset_preview(b);
  // Waiting for `a` runs the main loop for both calls, so `b` may be answered during this line;
  // its own wait() then returns at once.
  EXPECT_EQ(a->wait().rfind("resolved ", 0), 0u);
  EXPECT_EQ(b->wait().rfind("resolved ", 0), 0u);
  EXPECT_EQ(a->log->copy(), (std::vector<std::string>{drawn(7, 1), drawn(7, 2), "answer"}));
  EXPECT_EQ(b->log->copy(), (std::vector<std::string>{drawn(7, 7), "answer"}));
  // The exact listings also show that neither job wrote a page into the other's folder.
  EXPECT_EQ(first.files(), (std::vector<std::string>{"page-00001.png", "page-00002.png"}));
  EXPECT_EQ(second.files(), std::vector<std::string>{"page-00007.png"});
}

TEST(TypesetPreview, AChannelThatCannotDeliverDoesNotStopTheDrawing) {
  PrintFolder folder;
  auto call = std::make_shared<FakeCall>("typeset_preview",
                                         preview_args(folder.path(), Json::array({1, 3})),
                                         /*broken_channel=*/true);
  // Each send throws on the pool thread. Without the catch around it in run_preview, the exception
  // would leave the page callback in the middle of the drawing.
  start_typeset_preview(call);
  // Only the start is compared, up to the list of names; the sheet follows it. Both pages are
  // named although neither message was delivered.
  EXPECT_EQ(call->wait().rfind("resolved [7,[\"page-00001.png\",\"page-00003.png\"]", 0), 0u);
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"page-00001.png", "page-00003.png"}));
}

TEST(TypesetPreview, APageThatCannotBeWrittenNamesItsFile) {
  PrintFolder folder;
  // "gone" does not exist, but it lies below a real print folder, so the arguments are accepted
  // and the failure comes from the job when it writes its first page.
  auto call = std::make_shared<FakeCall>("typeset_preview", preview_args(folder.path() / "gone"));
  start_typeset_preview(call);
  EXPECT_EQ(call->wait(), "rejected page-00001.png: No such file or directory");
  // No message comes before the answer: a page is reported only after its file has been written.
  EXPECT_EQ(call->log->copy(), std::vector<std::string>{"answer"});
}

TEST(TypesetPdf, TheBookIsWrittenWholeOrNotAtAll) {
  PrintFolder folder;
  const fs::path out = folder.path() / "book.pdf";

  auto call = std::make_shared<FakeCall>("typeset_pdf", pdf_args(out));
  start_typeset_pdf(call);
  // The PDF command answers with the list of warnings, which is empty for this book.
  EXPECT_EQ(call->wait(), "resolved []");
  std::ifstream in(out, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  // No temporary file is left beside it.
  EXPECT_EQ(folder.files(), std::vector<std::string>{"book.pdf"});

  // The engine fails: the earlier file stays exactly as it was.
  const auto size = fs::file_size(out);
  Json bad = pdf_args(out);
  // The style is well-formed text, so decoding accepts it and the engine is the one to refuse the
  // trim size. run_pdf returns on that failure before it reaches replace_file, which is why the
  // first file is left alone.
  bad["printStyle"] = R"({"page": {"trimId": "7x10"}})";
  auto failing = std::make_shared<FakeCall>("typeset_pdf", bad);
  start_typeset_pdf(failing);
  EXPECT_EQ(failing->wait(), "rejected unknown trim size: 7x10");
  EXPECT_EQ(fs::file_size(out), size);

  // The file cannot be written: the `out` text as passed, and nothing left.
  const std::string missing = (folder.path() / "gone" / "book.pdf").string();
  auto unwritable = std::make_shared<FakeCall>("typeset_pdf", pdf_args(missing));
  start_typeset_pdf(unwritable);
  // run_pdf puts the `out` text in front of the writer's error. The path passed decoding because
  // only the print folder, not "gone" below it, is checked for existence.
  EXPECT_EQ(unwritable->wait(), "rejected " + missing + ": No such file or directory");
  EXPECT_EQ(folder.files(), std::vector<std::string>{"book.pdf"});
}

}  // namespace
}  // namespace app_lib
