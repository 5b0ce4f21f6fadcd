// The command handler recognises its two commands by their exact bytes.
#include "commands.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <shell/capability.hpp>
#include <shell/dispatcher.hpp>
#include <string>

namespace app_lib {
namespace {

using namespace std::string_literals;

// A call that records its one answer.
class RecordingCall : public shell::Call {
 public:
  explicit RecordingCall(std::string name) : name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  const shell::Json& args() const override { return args_; }
  const shell::Bytes* payload() const override { return nullptr; }
  void resolve(shell::Value) override { finish("resolved"); }
  void reject(std::string message) override { finish("rejected: " + message); }
  std::shared_ptr<shell::Channel> channel(std::string_view) override { return nullptr; }

  std::string wait() {
    auto f = answer_.get_future();
    if (f.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return "no answer";
    return f.get();
  }
  bool answered() const { return answered_; }

 private:
  void finish(std::string text) {
    if (!answered_.exchange(true)) answer_.set_value(std::move(text));
  }
  std::string name_;
  shell::Json args_ = shell::Json::object();
  std::promise<std::string> answer_;
  std::atomic<bool> answered_{false};
};

TEST(CommandHandler, NamesAreComparedByteForByteLengthFirst) {
  struct Case {
    std::string name;
    AppCommand command;
  };
  const Case cases[] = {
      {"typeset_preview", AppCommand::TypesetPreview},
      {"typeset_pdf", AppCommand::TypesetPdf},
      {"typeset_previeW", AppCommand::None},  // one letter differs
      {"typeset_pdx", AppCommand::None},
      {"Typeset_pdf", AppCommand::None},     // case
      {"typeset_pd", AppCommand::None},      // a prefix
      {"typeset_pdf ", AppCommand::None},    // a trailing byte
      {"typeset_pdf\0"s, AppCommand::None},  // a trailing NUL
      {"typeset_preview_", AppCommand::None},
      {"plugin:typeset|typeset_pdf", AppCommand::None},
      {"", AppCommand::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app_command(c.name), c.command);
  }
}

// Through the dispatcher, as the window's calls go: the two commands are
// taken and answered (without arguments, with the first one missing);
// any other name is "Command NAME not found".
TEST(CommandHandler, UnknownNamesAreNotFoundAndTheTwoCommandsNeverSucceedSilently) {
  shell::Dispatcher dispatcher(shell::app_capability().allowed);
  dispatcher.set_command_handler(handle_command);
  struct Case {
    std::string name;
    std::string answer;
  };
  const Case cases[] = {
      {"typeset_preview",
       "rejected: invalid args `document` for command `typeset_preview`: missing required key"},
      {"typeset_pdf",
       "rejected: invalid args `document` for command `typeset_pdf`: missing required key"},
      {"typeset_pdF", "rejected: Command typeset_pdF not found"},
      {"typeset_previe", "rejected: Command typeset_previe not found"},
      {"x", "rejected: Command x not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto call = std::make_shared<RecordingCall>(c.name);
    dispatcher.dispatch(call);
    EXPECT_EQ(call->wait(), c.answer);
  }
}

TEST(CommandHandler, OtherNamesAreLeftUnanswered) {
  auto call = std::make_shared<RecordingCall>("typeset_pdx");
  EXPECT_FALSE(handle_command(call->name(), call));
  EXPECT_FALSE(call->answered());
}

}  // namespace
}  // namespace app_lib
