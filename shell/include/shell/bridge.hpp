// The IPC bridge between the page and the native side, apart from WebKit
// itself: the main-thread task queue, the Call that commands answer, and
// the channels that stream messages to the page.
//
// Ordering. Everything that reaches the page (channel messages and
// answers) goes through one first-in, first-out queue that the main thread
// drains. A command that sends on a channel and then answers therefore has
// its messages delivered before its answer, whichever threads it used.
// The answer also says how many messages each of the call's channels had
// carried when it was given, so the page can hold the answer back until it
// has seen them all even if a message were to arrive late.
//
// Channel messages reach the page as a call of
//   window.__quillmereIpc.channel(id, index, message)
// with `index` counting from 0 for each channel.
//
// Two transports carry calls from the page:
//
//   Script messages, for JSON: window.webkit.messageHandlers.quillmere
//   .postMessage({cmd, args}) resolves with {value, channels} or rejects
//   with the command's message. WebKitGTK clones script messages and their
//   replies as plain data: an ArrayBuffer or typed array arrives as an
//   ordinary object (a typed array as {"0": b0, "1": b1, ...}). So bytes
//   cannot travel this way, and a command whose answer is bytes is
//   rejected here with a message that says to use the binary transport.
//
//   The binary transport, for calls that send or receive bytes: a fetch of
//     POST quillmere://localhost/__quillmere__/ipc
//     Quillmere-Invoke: encodeURIComponent(JSON.stringify({cmd, args, payload?: true}))
//     body: the payload bytes, when `payload` is true
//   answered with
//     200 and the value: application/octet-stream for bytes (read it with
//       response.arrayBuffer()), application/json for any other value;
//     any other status: the rejection, its text (UTF-8) the body;
//     Quillmere-Channels: a JSON object {"<id>": count}, as `channels` above.
//   It reaches the same commands as script messages, under the same rules.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "shell/ipc.hpp"

namespace shell {

// Runs `task` on the main thread after every task posted before it, from
// whatever thread. Never runs it synchronously, even when called on the
// main thread, so a command's answer never overtakes what it sent earlier.
void post_to_main(std::function<void()> task);

// What the page receives as the outcome of one call.
struct Reply {
  bool ok = true;
  Value value;        // when ok
  std::string error;  // when not ok: the message, exactly as given
  // Channel id -> messages sent on it before the answer.
  std::map<std::int64_t, std::uint64_t> channels;

  static Reply answer(Value value) {
    Reply r;
    r.value = std::move(value);
    return r;
  }
  static Reply failure(std::string message) {
    Reply r;
    r.ok = false;
    r.error = std::move(message);
    return r;
  }
};

// Gives a reply to the page. Called once per call, on the main thread.
using ReplyFn = std::function<void(Reply)>;

// The script that delivers one channel message. The message is written as
// JSON with every non-ASCII character escaped, so the script text is plain
// ASCII whatever the message holds.
std::string channel_script(std::int64_t id, std::uint64_t index, const Json& message);
std::string channel_script(std::int64_t id, std::uint64_t index, const OrderedJson& message);

// The binary transport's address path and headers.
inline constexpr std::string_view binary_ipc_path = "/__quillmere__/ipc";
inline constexpr std::string_view invoke_header = "Quillmere-Invoke";
inline constexpr std::string_view channels_header = "Quillmere-Channels";

// One call as the binary transport's Quillmere-Invoke header names it.
struct Invocation {
  std::string cmd;
  Json args;  // {} when absent
  bool has_payload = false;
};
// Parses the header's value (percent-encoded JSON), or gives the message
// rejecting it. An invocation nesting deeper than `max_call_depth` is
// refused before it is parsed.
std::variant<Invocation, std::string> parse_invocation(std::string_view header);

// How deep a call may nest its arrays and objects, the invocation's own
// object counted. No command needs more than a handful of levels; the
// limit keeps the recursive copy and comparison of a parsed tree from
// running off the stack.
inline constexpr int max_call_depth = 64;

// Whether the JSON text nests arrays and objects deeper than `levels`. It
// reads the text without parsing it, so even a text of a million levels
// costs no stack; text that is not JSON is left for the parser to refuse.
bool nests_deeper_than(std::string_view json, int levels);

// Parses the arguments of a script message (their JSON text) for `name`,
// or gives the message rejecting them.
std::variant<Json, std::string> parse_message_args(std::string_view name, std::string_view json);

// The HTTP form of a reply on the binary transport.
struct HttpReply {
  unsigned status = 200;
  std::string content_type;
  Bytes body;
  std::string channels;  // the Quillmere-Channels header
};
HttpReply http_reply(const Reply& reply);

// The id of a channel argument {"__channel": <integer>}, or nullopt when the
// value is anything else.
std::optional<std::int64_t> channel_id(const Json& value);

// The page a web view shows, as the bridge sees it: where channel messages
// go. A new document starts a new generation; channels of an older one go
// quiet, since their listeners are gone with the old page.
class PageLink : public std::enable_shared_from_this<PageLink> {
 public:
  // Runs a script in the page's main world; called on the main thread.
  using Evaluate = std::function<void(const std::string& script)>;

  static std::shared_ptr<PageLink> create(Evaluate evaluate);

  // The channel the page calls `id`, the same object for the same id while
  // the document lives, so message indexes stay consecutive.
  std::shared_ptr<Channel> channel(std::int64_t id);

  // A new document: forget every channel of the old one. Main thread.
  void new_document();

  // Evaluates a script if the document of `generation` is still shown.
  // Main thread.
  void deliver(std::uint64_t generation, const std::string& script) const;

  // Unhooks the page (its web view is gone): nothing more is delivered.
  void close();

 private:
  explicit PageLink(Evaluate evaluate);

  mutable std::mutex mutex_;
  Evaluate evaluate_;
  std::uint64_t generation_ = 0;
  std::map<std::int64_t, std::weak_ptr<Channel>> channels_;
};

// Makes the Call for one invocation from the page. `reply` is called on the
// main thread exactly once: with the answer, with the first rejection, or —
// when the call is dropped unanswered — with the rejection "the command
// ended without an answer".
CallPtr make_call(std::string name,
                  Json args,
                  std::optional<Bytes> payload,
                  std::shared_ptr<PageLink> page,
                  ReplyFn reply);

}  // namespace shell
