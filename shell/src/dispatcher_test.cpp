/*
 * Runs named calls through a Dispatcher and compares each answer with the exact text expected. The
 * main test takes its permissions from app_capability(), adds two plug-ins and a command handler,
 * and walks a table covering the possible outcomes: an answer, a refusal by permission, an unknown
 * name and an unimplemented command. The smaller tests build a barer Dispatcher to look at one
 * path each: no handler, a command that throws, and the permission set by itself.
 */
#include "shell/dispatcher.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/plugins.hpp"
#include "test_support.hpp"

namespace shell {
namespace {

using testing::make_call;

// The program's own commands, matched the way the application's handler
// matches them: whole names, byte for byte.
bool typeset_handler(std::string_view name, const CallPtr& call) {
  // string_view equality includes the length, so a prefix, a longer name or one with a trailing
  // NUL does not match.
  if (name == "typeset_preview" || name == "typeset_pdf") {
    call->resolve(Json("handled " + std::string(name)));
    return true;
  }
  // False tells dispatch that the name was not taken, and dispatch then rejects it as not found.
  return false;
}

// `window` gets `destroy` and no other command, and plug-ins such as `tray` are left out. Names
// that are permitted but lead nowhere can thus be tested.
Dispatcher app_dispatcher() {
  Dispatcher d(app_capability().allowed);
  d.add_plugin(app_plugin());
  Plugin window{"window", {}};
  window.commands.emplace("destroy", [](const CallPtr& c) { c->resolve(Json(nullptr)); });
  d.add_plugin(std::move(window));
  d.set_command_handler(typeset_handler);
  return d;
}

// The expected texts also fix the order of the checks: "plugin:nope|x" is refused by permission
// before anyone looks for the plug-in, so it never reads "not found".
TEST(Dispatcher, AnswersEachNameAsThePermissionSetAndPluginsDecide) {
  struct Case {
    std::string name;
    bool ok;
    std::string text;  // the answer's string value, or the rejection
  };
  // The names with a NUL are built with an explicit length, 15 characters plus the NUL making 16,
  // since a plain literal would end at the NUL.
  const Case cases[] = {
      {"plugin:app|name", true, "Quillmere"},
      {"plugin:app|version", true, "0.9.7"},
      {"plugin:app|identifier", true, "com.vantorel.quillmere"},
      {"plugin:window|destroy", true, ""},
      // Outside the permission set.
      {"plugin:window|close", false, "Command plugin:window|close not allowed by ACL"},
      {"plugin:fs|copy_file", false, "Command plugin:fs|copy_file not allowed by ACL"},
      {"plugin:nope|x", false, "Command plugin:nope|x not allowed by ACL"},
      // Names are compared byte for byte: case, blanks and NUL all count.
      {"plugin:App|name", false, "Command plugin:App|name not allowed by ACL"},
      {"plugin:app|name ", false, "Command plugin:app|name  not allowed by ACL"},
      {std::string("plugin:app|name\0", 16), false,
       "Command " + std::string("plugin:app|name\0", 16) + " not allowed by ACL"},
      // Allowed, but the plug-in is not registered.
      {"plugin:tray|new", false, "Command plugin:tray|new not found"},
      // Allowed and registered, but not implemented: never a silent success.
      {"plugin:app|bundle_type", false, "Command plugin:app|bundle_type is not supported"},
      {"plugin:window|is_maximized", false, "Command plugin:window|is_maximized is not supported"},
      // The application's own commands.
      {"typeset_pdf", true, "handled typeset_pdf"},
      {"typeset_preview", true, "handled typeset_preview"},
      {"typeset_pdfx", false, "Command typeset_pdfx not found"},
      {"typeset_pd", false, "Command typeset_pd not found"},
      {"typeset_prevuew", false, "Command typeset_prevuew not found"},
      {"Typeset_pdf", false, "Command Typeset_pdf not found"},
      {std::string("typeset_pdf\0", 12), false,
       "Command " + std::string("typeset_pdf\0", 12) + " not found"},
      {"x", false, "Command x not found"},
      {"", false, "Command  not found"},
      {"plugin:app", false, "Command plugin:app not found"},
  };
  Dispatcher d = app_dispatcher();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto call = make_call(c.name);
    d.dispatch(call);
    auto answer = call->wait();
    // A call must be answered exactly once, whichever path it took.
    EXPECT_EQ(call->answers(), 1);
    EXPECT_EQ(answer.ok, c.ok);
    if (c.ok) {
      const Json& v = std::get<Json>(answer.value);
      // An empty text means the value is not compared, as for `destroy`, which resolves with null.
      if (!c.text.empty()) {
        EXPECT_EQ(v, Json(c.text));
      }
    } else {
      EXPECT_EQ(answer.error, c.text);
    }
  }
}

// The handler is never set here, and dispatch must test for that before calling it, because
// calling an empty std::function throws.
TEST(Dispatcher, WithoutHandlerEveryOtherNameIsNotFound) {
  Dispatcher d(app_capability().allowed);
  auto call = make_call("typeset_pdf");
  d.dispatch(call);
  EXPECT_EQ(call->wait().error, "Command typeset_pdf not found");
}

// `log|log` has to be in the permission set, or the call would be refused before the command could
// throw.
TEST(Dispatcher, ACommandThatThrowsIsRejectedWithItsMessage) {
  Dispatcher d(app_capability().allowed);
  Plugin log{"log", {}};
  log.commands.emplace("log",
                       [](const CallPtr&) -> void { throw std::runtime_error("disk gone"); });
  d.add_plugin(std::move(log));
  auto call = make_call("plugin:log|log");
  d.dispatch(call);
  auto answer = call->wait();
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, "disk gone");
}

// No plug-in is added, because allowed() looks at the permission set alone.
TEST(Dispatcher, TheCapabilityKeepsCloseOutAndTheUsedCommandsIn) {
  Dispatcher d(app_capability().allowed);
  EXPECT_FALSE(d.allowed("window", "close"));
  for (auto [plugin, command] : {std::pair{"window", "destroy"},
                                 {"window", "set_fullscreen"},
                                 {"window", "is_fullscreen"},
                                 {"event", "listen"},
                                 {"event", "unlisten"},
                                 {"fs", "write_file"},
                                 {"dialog", "save"},
                                 {"path", "resolve_directory"},
                                 {"log", "log"},
                                 {"app", "version"},
                                 {"shell", "open"}}) {
    // The pair is printed on failure, since the loop sets no trace to tell which one it was.
    EXPECT_TRUE(d.allowed(plugin, command)) << plugin << "|" << command;
  }
}

}  // namespace
}  // namespace shell
