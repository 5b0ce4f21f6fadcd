// Routing of IPC calls: the permission test, then the plug-in, then the
// application's command handler for names that are not plug-in commands.
#include "shell/dispatcher.hpp"

#include <exception>
#include <optional>

namespace shell {
namespace {

constexpr std::string_view plugin_prefix = "plugin:";

struct PluginCommand {
  std::string_view plugin;
  std::string_view command;
};

// "plugin:ID|CMD" split at the first "|"; nullopt for any other name.
std::optional<PluginCommand> split_plugin_name(std::string_view name) {
  if (name.substr(0, plugin_prefix.size()) != plugin_prefix) return std::nullopt;
  std::string_view rest = name.substr(plugin_prefix.size());
  std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  return PluginCommand{rest.substr(0, bar), rest.substr(bar + 1)};
}

}  // namespace

std::string not_allowed_message(std::string_view name) {
  return "Command " + std::string(name) + " not allowed by ACL";
}
std::string not_found_message(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}
std::string not_supported_message(std::string_view name) {
  return "Command " + std::string(name) + " is not supported";
}

Dispatcher::Dispatcher(Acl acl) : acl_(std::move(acl)) {}

void Dispatcher::add_plugin(Plugin plugin) {
  std::string id = plugin.id;
  plugins_.insert_or_assign(std::move(id), std::move(plugin));
}

bool Dispatcher::has_plugin(std::string_view id) const { return plugins_.contains(id); }

void Dispatcher::set_command_handler(CommandHandler handler) { handler_ = std::move(handler); }

bool Dispatcher::allowed(std::string_view plugin, std::string_view command) const {
  auto it = acl_.find(plugin);
  return it != acl_.end() && it->second.contains(command);
}

void Dispatcher::dispatch(const CallPtr& call) const {
  const std::string& name = call->name();
  try {
    if (auto pc = split_plugin_name(name)) {
      if (!allowed(pc->plugin, pc->command)) return call->reject(not_allowed_message(name));
      auto plugin = plugins_.find(pc->plugin);
      if (plugin == plugins_.end()) return call->reject(not_found_message(name));
      auto command = plugin->second.commands.find(pc->command);
      if (command == plugin->second.commands.end()) {
        return call->reject(not_supported_message(name));
      }
      command->second(call);
      return;
    }
    // A "plugin:" name without "|" is no plug-in command; like any other
    // unknown name it is the command handler's to take or refuse.
    if (handler_ && handler_(name, call)) return;
    call->reject(not_found_message(name));
  } catch (const std::exception& e) {
    call->reject(e.what());
  } catch (...) {
    call->reject("the command " + name + " failed");
  }
}

}  // namespace shell
