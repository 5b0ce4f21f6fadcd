// Routes every IPC call to its plug-in or to the application's command
// handler, after the permission test.
//
// For a name "plugin:ID|CMD", in this order:
//   1. the permission set must allow CMD for plug-in ID, else the call is
//      rejected with "Command NAME not allowed by ACL";
//   2. a plug-in ID must be registered, else "Command NAME not found";
//   3. the plug-in must implement CMD, else "Command NAME is not supported"
//      (allowed commands we do not implement never succeed silently).
// Any other name goes to the command handler; when there is none, or it
// answers not handled, the call is rejected with "Command NAME not found".
// Names are compared byte for byte.
//
// Threading: register plug-ins and dispatch on the main thread. Commands
// may answer later from any thread through their Call.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shell/capability.hpp"
#include "shell/ipc.hpp"

namespace shell {

// Answers whether it handled the call. One that answers false must leave
// the call unanswered; the dispatcher rejects it.
using CommandHandler = std::function<bool(std::string_view name, const CallPtr& call)>;

class Dispatcher {
 public:
  explicit Dispatcher(Acl acl);

  // Adds a plug-in; a second plug-in with the same id replaces the first.
  void add_plugin(Plugin plugin);
  bool has_plugin(std::string_view id) const;
  void set_command_handler(CommandHandler handler);

  // Routes the call. A command that throws is rejected with the
  // exception's message.
  void dispatch(const CallPtr& call) const;

  // Whether the permission set allows the plug-in command.
  bool allowed(std::string_view plugin, std::string_view command) const;

 private:
  Acl acl_;
  std::map<std::string, Plugin, std::less<>> plugins_;
  CommandHandler handler_;
};

// The texts of the three rejections.
std::string not_allowed_message(std::string_view name);
std::string not_found_message(std::string_view name);
std::string not_supported_message(std::string_view name);

}  // namespace shell
