// Event listeners of the page and the event plug-in.

#include "shell/events.hpp"

#include <utility>
#include <vector>

namespace shell {

// Ids count upwards and clear() does not reset them, so an id from before a clear cannot name a
// later listener.
std::uint64_t EventHub::listen(std::string event, std::shared_ptr<Channel> handler) {
  std::lock_guard lock(mutex_);
  std::uint64_t id = next_id_++;
  listeners_.emplace(id, Listener{std::move(event), std::move(handler)});
  return id;
}

// Both the id and the event must match; an id given with another event's name removes nothing and
// returns false.
bool EventHub::unlisten(std::string_view event, std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = listeners_.find(id);
  if (it == listeners_.end() || it->second.event != event) return false;
  listeners_.erase(it);
  return true;
}

bool EventHub::has_listeners(std::string_view event) const {
  std::lock_guard lock(mutex_);
  for (const auto& [id, listener] : listeners_)
    if (listener.event == event) return true;
  return false;
}

// Returns the number of listeners the event was sent to. The copied pointers keep the channels
// alive after the lock is released, so a listener removed in the meantime still gets this event.
std::size_t EventHub::emit(std::string_view event, const Json& payload) {
  // Send outside the lock: a channel may post work that comes back here.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<Channel>>> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, listener] : listeners_)
      if (listener.event == event) targets.emplace_back(id, listener.handler);
  }
  for (const auto& [id, handler] : targets)
    handler->send(Json{{"event", event}, {"id", id}, {"payload", payload}});
  return targets.size();
}

void EventHub::clear() {
  std::lock_guard lock(mutex_);
  listeners_.clear();
}

namespace {

// The string argument `key`, or null when it is missing or not a string.
const std::string* string_arg(const Json& args, std::string_view key) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  if (it == args.end() || !it->is_string()) return nullptr;
  // Points into `args` and is valid only as long as that value lives unchanged.
  return it->get_ptr<const std::string*>();
}

// A missing payload becomes null, so listeners find the `payload` key either way.
Json payload_arg(const Json& args) {
  if (!args.is_object()) return nullptr;
  auto it = args.find("payload");
  return it == args.end() ? Json(nullptr) : *it;
}

}  // namespace

// The commands share ownership of the hub, which therefore lives at least as long as they do.
Plugin event_plugin(std::shared_ptr<EventHub> hub, std::string label) {
  Plugin plugin{.id = "event", .commands = {}};

  plugin.commands["listen"] = [hub](const CallPtr& call) {
    const std::string* event = string_arg(call->args(), "event");
    if (event == nullptr || event->empty()) {
      call->reject("listen: the argument `event` must be a non-empty string");
      return;
    }
    // Checked before hub->listen, so a refused call leaves no listener behind.
    auto handler = call->channel("handler");
    if (!handler) {
      call->reject("listen: the argument `handler` must be a channel");
      return;
    }
    // The page gets the new listener's id and gives it back as `eventId` to unlisten.
    call->resolve(Json(hub->listen(*event, std::move(handler))));
  };

  plugin.commands["unlisten"] = [hub](const CallPtr& call) {
    const std::string* event = string_arg(call->args(), "event");
    const Json& args = call->args();
    // Without an object there is nothing to search; taking args.end() lets the test below treat it
    // as a missing id.
    auto id = args.is_object() ? args.find("eventId") : args.end();
    // Ids are unsigned, so -1, 1.5 and "1" are refused instead of being converted.
    if (event == nullptr || id == args.end() || !id->is_number_unsigned()) {
      call->reject(
          "unlisten: the arguments must be `event` (a string) and `eventId` (a listener id)");
      return;
    }
    // Removing a listener that is already gone is not an error: the page
    // may unlisten twice while tearing down.
    hub->unlisten(*event, id->get<std::uint64_t>());
    call->resolve(Json(nullptr));
  };

  plugin.commands["emit"] = [hub](const CallPtr& call) {
    const std::string* event = string_arg(call->args(), "event");
    if (event == nullptr || event->empty()) {
      call->reject("emit: the argument `event` must be a non-empty string");
      return;
    }
    // The count is dropped: an event nobody listens for still resolves with null.
    hub->emit(*event, payload_arg(call->args()));
    call->resolve(Json(nullptr));
  };

  // Like emit, but sends only when `target` equals the label given to event_plugin. Another
  // target, even an empty one, is no error and resolves with null.
  plugin.commands["emit_to"] = [hub, label](const CallPtr& call) {
    const std::string* event = string_arg(call->args(), "event");
    const std::string* target = string_arg(call->args(), "target");
    if (event == nullptr || event->empty() || target == nullptr) {
      call->reject("emit_to: the arguments must be `target` and `event` (strings)");
      return;
    }
    // There is one window; an event for another target reaches nobody.
    if (*target == label) hub->emit(*event, payload_arg(call->args()));
    call->resolve(Json(nullptr));
  };

  return plugin;
}

}  // namespace shell
