// Events from the native side to the page, and the event plug-in.
//
// The page listens with
//   plugin:event|listen {event, handler: {__channel: id}} -> listener id
// and each time the event fires the handler channel receives
//   {event, id, payload}
// with `id` the listener id. plugin:event|unlisten {event, eventId} ends a
// listener. plugin:event|emit {event, payload?} and
// plugin:event|emit_to {target, event, payload?} fire an event from the
// page to the listeners of this window.
//
// Listeners belong to the document that registered them: a new document
// starts with none.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "shell/ipc.hpp"

namespace shell {

// The window's close request. While at least one listener exists the
// window stays open and the event fires instead; the page closes the
// window itself with plugin:window|destroy.
inline constexpr std::string_view close_requested_event = "close-requested";

class EventHub {
 public:
  // Returns the listener id, unique for the life of the hub.
  std::uint64_t listen(std::string event, std::shared_ptr<Channel> handler);
  // False when no such listener exists.
  bool unlisten(std::string_view event, std::uint64_t id);
  bool has_listeners(std::string_view event) const;
  // Sends {event, id, payload} to every listener of `event`, in the order
  // they were registered. Returns how many listeners it reached.
  std::size_t emit(std::string_view event, const Json& payload);
  // Drops every listener (a new document).
  void clear();

 private:
  struct Listener {
    std::string event;
    std::shared_ptr<Channel> handler;
  };
  mutable std::mutex mutex_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, Listener> listeners_;
};

// The event plug-in for the window whose hub is `hub`; `label` is the
// window's label, the one target emit_to accepts.
Plugin event_plugin(std::shared_ptr<EventHub> hub, std::string label);

}  // namespace shell
