// The shape of one IPC invocation, shared by the web-view bridge (which
// makes calls from script messages) and everything that answers them (the
// plug-ins and the application's own commands).
//
// Wire names: a plug-in command is "plugin:" + plug-in id + "|" + command
// ("plugin:fs|read_file"); the application's own commands are bare names
// ("typeset_pdf").
//
// Threading: a Call may be answered from any thread; the bridge carries the
// answer to the main thread, where GTK and WebKit live. A Call is answered
// exactly once; later answers are ignored, and a Call destroyed without an
// answer rejects with "the command ended without an answer".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace shell {

using Json = nlohmann::json;
// JSON whose object members keep the order they were added in, for messages
// whose documented shape lists its members in an order (Json sorts them).
using OrderedJson = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

// An answer: JSON, or raw bytes that reach the script as an ArrayBuffer.
using Value = std::variant<Json, Bytes, OrderedJson>;

// The JSON text of an answer, or nothing for bytes. `ascii` escapes every
// character beyond ASCII (for text that goes inside a script); invalid UTF-8
// becomes U+FFFD instead of throwing.
std::optional<std::string> json_text(const Value& value, bool ascii = false);

// Streams messages from a command to a listener in the page, in call order.
// Every message sent before the command answers reaches the listener before
// the answer does.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual void send(Json message) = 0;
  virtual void send(OrderedJson message) = 0;
};

class Call {
 public:
  virtual ~Call() = default;
  // The full wire name, e.g. "plugin:fs|read_file" or "typeset_preview".
  virtual const std::string& name() const = 0;
  // The arguments object ({} when the page sent none).
  virtual const Json& args() const = 0;
  // Raw bytes sent with the call (an ArrayBuffer or typed array), or null.
  virtual const Bytes* payload() const = 0;
  virtual void resolve(Value value) = 0;
  virtual void reject(std::string message) = 0;
  // The channel that the argument `key` names, or null when the argument is
  // missing or is not a channel.
  virtual std::shared_ptr<Channel> channel(std::string_view key) = 0;
};
using CallPtr = std::shared_ptr<Call>;

using CommandFn = std::function<void(const CallPtr&)>;

// An argument that is a whole number, not negative, however it was stored
// (numbers the page sends read as unsigned, numbers made in C++ as signed).
inline std::optional<std::uint64_t> as_unsigned(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
    return static_cast<std::uint64_t>(value.get<std::int64_t>());
  }
  return std::nullopt;
}

// A plug-in: its wire id and its commands by name.
struct Plugin {
  std::string id;
  std::map<std::string, CommandFn, std::less<>> commands;
};

}  // namespace shell
