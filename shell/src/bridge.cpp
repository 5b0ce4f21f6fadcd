// The WebKit-free half of IPC: the main-thread queue, calls and channels.
//
// A Call may be answered from any thread; its reply is queued for the main
// thread, where WebKit lives. A channel message is queued the same way, in
// the order it was sent, so the queue alone keeps "messages before the
// answer". The answer carries each channel's message count as a second
// guard on the page side.

#include "shell/bridge.hpp"

#include <glib.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <exception>
#include <utility>
#include <vector>

#include "shell/assets.hpp"

namespace shell {
namespace {

// scheduled is true from the moment a drain source is attached until that drain has taken the
// tasks, so at most one source is waiting to take them. The mutex guards both fields, because a
// post must see them change together.
struct MainQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;
  bool scheduled = false;
};

// Never destroyed: workers may still post while the program exits.
MainQueue& main_queue() {
  static auto* queue = new MainQueue;
  return *queue;
}

// Runs the tasks queued so far. Tasks posted while they run schedule
// another pass, which runs after this one, so the order holds.
gboolean drain_main_queue(gpointer) noexcept {
  // The flag is cleared in the same locked step that empties the queue. If it were cleared later,
  // a task posted in between would find it still set, attach no source and sit there until some
  // other post came.
  MainQueue& queue = main_queue();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(queue.mutex);
    batch.swap(queue.tasks);
    queue.scheduled = false;
  }
  // The lock is released by now, since a task may itself call post_to_main, which takes the same
  // non-recursive mutex.
  for (auto& task : batch) {
    // Each task has its own try, so one that throws doesn't take the rest of the batch with it.
    // Nothing may escape anyway: the function is noexcept and its caller is GLib's C code.
    try {
      task();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quillmere: a main-thread task failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "quillmere: a main-thread task failed\n");
    }
  }
  return G_SOURCE_REMOVE;
}

// A channel remembers the document generation it was made under and holds the page weakly, so a
// worker that keeps a channel doesn't keep the page alive. Staleness is checked on delivery, not
// in send, so sending on an old channel is harmless and still counts.
class ChannelImpl final : public Channel {
 public:
  ChannelImpl(std::int64_t id, std::uint64_t generation, std::weak_ptr<const PageLink> page)
      : id_(id), generation_(generation), page_(std::move(page)) {}

  void send(Json message) override { queue(message); }
  void send(OrderedJson message) override { queue(message); }

  std::int64_t id() const { return id_; }
  std::uint64_t sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  template <typename Message>
  void queue(const Message& message) {
    // Index and queue position are taken together, so indexes reach the
    // page in order even when several threads send at once.
    std::lock_guard lock(mutex_);
    // The text is built on the sending thread, and sent_ moves only after that succeeds, so a
    // throw here leaves no gap in the indexes. The first message gets index 0 and leaves the count
    // at 1.
    std::string script = channel_script(id_, sent_, message);
    ++sent_;
    // The task captures copies and not this, because the channel may be gone by the time the main
    // loop runs it.
    post_to_main([page = page_, generation = generation_, script = std::move(script)] {
      if (auto link = page.lock()) link->deliver(generation, script);
    });
  }

  mutable std::mutex mutex_;
  std::int64_t id_;
  std::uint64_t generation_;
  std::weak_ptr<const PageLink> page_;
  std::uint64_t sent_ = 0;
};

// The first of resolve, reject and the destructor to flip answered_ sends the reply, and later
// ones do nothing. The name, arguments and payload don't change after construction, so their
// accessors take no lock; mutex_ guards channels_ alone.
class BridgeCall final : public Call {
 public:
  BridgeCall(std::string name,
             Json args,
             std::optional<Bytes> payload,
             std::shared_ptr<PageLink> page,
             ReplyFn reply)
      : name_(std::move(name)),
        args_(std::move(args)),
        payload_(std::move(payload)),
        page_(std::move(page)),
        reply_(std::move(reply)) {}

  ~BridgeCall() override {
    // Runs on whichever thread drops the last reference. The reply is still only queued, and its
    // task owns all it needs, so nothing refers back to the dying object.
    if (!answered_.exchange(true))
      send_reply(Reply::failure("the command ended without an answer"));
  }

  const std::string& name() const override { return name_; }
  const Json& args() const override { return args_; }
  const Bytes* payload() const override { return payload_ ? &*payload_ : nullptr; }

  void resolve(Value value) override {
    // exchange returns the old flag, so true means somebody has already answered and this value is
    // dropped.
    if (answered_.exchange(true)) return;
    send_reply(Reply::answer(std::move(value)));
  }

  void reject(std::string message) override {
    if (answered_.exchange(true)) return;
    send_reply(Reply::failure(std::move(message)));
  }

  // Returns null when the arguments are no object, the key is absent, its value isn't a channel
  // marker or the call has no page, so a command must test the result.
  std::shared_ptr<Channel> channel(std::string_view key) override {
    if (!args_.is_object()) return nullptr;
    auto it = args_.find(key);
    if (it == args_.end()) return nullptr;
    auto id = channel_id(*it);
    if (!id || !page_) return nullptr;
    // The downcast holds because PageLink::channel creates nothing but ChannelImpl objects.
    auto channel = std::static_pointer_cast<ChannelImpl>(page_->channel(*id));
    std::lock_guard lock(mutex_);
    // Keeping the channel lets send_reply read its count. It also keeps the page's weak slot
    // alive, so the same id goes on numbering where it left off. Asking twice stores it twice,
    // which does no harm as the counts are keyed by id.
    channels_.push_back(channel);
    return channel;
  }

 private:
  void send_reply(Reply reply) {
    {
      // Lock order is the call's mutex, then each channel's inside sent(). The counts are a
      // snapshot: a message sent after this point isn't in them, so a command should finish
      // sending before it answers.
      std::lock_guard lock(mutex_);
      for (const auto& channel : channels_) reply.channels[channel->id()] = channel->sent();
    }
    post_to_main([fn = std::move(reply_), reply = std::move(reply)]() mutable {
      if (fn) fn(std::move(reply));
    });
  }

  std::string name_;
  Json args_;
  std::optional<Bytes> payload_;
  std::shared_ptr<PageLink> page_;
  ReplyFn reply_;
  std::atomic<bool> answered_{false};
  std::mutex mutex_;
  std::vector<std::shared_ptr<ChannelImpl>> channels_;
};

}  // namespace

// Pushing and scheduling happen under one lock. Three posts made before the loop turns attach one
// source and run as one batch, in the order they were pushed.
void post_to_main(std::function<void()> task) {
  MainQueue& queue = main_queue();
  std::lock_guard lock(queue.mutex);
  queue.tasks.push_back(std::move(task));
  if (!queue.scheduled) {
    queue.scheduled = true;
    // An idle source on the default context: thread-safe to attach, always
    // dispatched later by the main loop (never inline), and sources of one
    // priority run in the order they were attached.
    g_idle_add_full(G_PRIORITY_DEFAULT, drain_main_queue, nullptr, nullptr);
  }
}

namespace {

// The message must already be JSON text, since it is pasted in unquoted as a script expression. Id
// 5, index 0 and {"page":1} end in channel(5,0,{"page":1}); and the leading && makes the script do
// nothing on a page without the receiver.
std::string channel_script_of(std::int64_t id, std::uint64_t index, const std::string& message) {
  std::string script = "window.__quillmereIpc&&window.__quillmereIpc.channel(";
  script += std::to_string(id);
  script += ',';
  script += std::to_string(index);
  script += ',';
  script += message;
  script += ");";
  return script;
}

}  // namespace

// Gives compact text for the two JSON kinds and nullopt for anything else, such as bytes.
std::optional<std::string> json_text(const Value& value, bool ascii) {
  // replace turns stray invalid UTF-8 into U+FFFD instead of throwing.
  if (const auto* json = std::get_if<Json>(&value))
    return json->dump(-1, ' ', ascii, Json::error_handler_t::replace);
  if (const auto* ordered = std::get_if<OrderedJson>(&value))
    return ordered->dump(-1, ' ', ascii, OrderedJson::error_handler_t::replace);
  return std::nullopt;
}

// ensure_ascii keeps U+2028 and friends out of the script text.
std::string channel_script(std::int64_t id, std::uint64_t index, const Json& message) {
  return channel_script_of(id, index, message.dump(-1, ' ', true, Json::error_handler_t::replace));
}

std::string channel_script(std::int64_t id, std::uint64_t index, const OrderedJson& message) {
  return channel_script_of(id, index,
                           message.dump(-1, ' ', true, OrderedJson::error_handler_t::replace));
}

// Scans the raw text in one loop without recursion, so the input's depth costs no stack. With
// levels 2, {"a":[1]} peaks at 2 and passes, while [[[ returns true at its third bracket. It
// doesn't check that the text is valid; the parser does that afterwards.
bool nests_deeper_than(std::string_view json, int levels) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : json) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > levels) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

std::variant<Json, std::string> parse_message_args(std::string_view name, std::string_view json) {
  // The limit is one below that of a whole invocation, because there the arguments sit inside one
  // more object. Checking first means text that is too deep never becomes a Json tree.
  if (nests_deeper_than(json, max_call_depth - 1)) {
    return "malformed IPC message: the arguments of " + std::string(name) + " nest deeper than " +
           std::to_string(max_call_depth - 1) + " levels";
  }
  // With exceptions turned off, a syntax error comes back as a discarded value.
  Json parsed = Json::parse(json, nullptr, false);
  if (parsed.is_discarded()) {
    return "malformed IPC message: the arguments of " + std::string(name) + " are not JSON";
  }
  return parsed;
}

// The order matters: decode, check the depth of the decoded text, then parse. An error comes back
// as the string alternative, never as a partly filled Invocation.
std::variant<Invocation, std::string> parse_invocation(std::string_view header) {
  auto text = assets::percent_decode(header);
  if (!text)
    return std::string("malformed IPC request: the invocation header is not percent-encoded text");
  if (nests_deeper_than(*text, max_call_depth)) {
    return "malformed IPC request: the invocation nests deeper than " +
           std::to_string(max_call_depth) + " levels";
  }
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    return std::string("malformed IPC request: the invocation is not a JSON object");
  auto cmd = parsed.find("cmd");
  if (cmd == parsed.end() || !cmd->is_string())
    return std::string("malformed IPC request: `cmd` must be a string");
  Invocation invocation;
  invocation.cmd = cmd->get<std::string>();
  // Absent and null args both become an empty object. Other kinds, even arrays, pass through
  // unchanged.
  invocation.args = Json::object();
  if (auto args = parsed.find("args"); args != parsed.end() && !args->is_null())
    invocation.args = *args;
  if (auto payload = parsed.find("payload"); payload != parsed.end()) {
    if (!payload->is_boolean())
      return std::string("malformed IPC request: `payload` must be true or false");
    invocation.has_payload = payload->get<bool>();
  }
  return invocation;
}

HttpReply http_reply(const Reply& reply) {
  HttpReply http;
  // JSON member names are strings, so the counts {5: 3} become {"5":3}. They are set before the
  // branches so that failures carry them too.
  Json channels = Json::object();
  for (const auto& [id, count] : reply.channels) channels[std::to_string(id)] = count;
  http.channels = channels.dump();
  if (!reply.ok) {
    http.status = 500;
    http.content_type = "text/plain; charset=utf-8";
    http.body.assign(reply.error.begin(), reply.error.end());
    return http;
  }
  if (const auto* bytes = std::get_if<Bytes>(&reply.value)) {
    http.content_type = "application/octet-stream";
    http.body = *bytes;
    return http;
  }
  http.content_type = "application/json";
  // Bytes have left by now, so null stands in for whatever json_text cannot render.
  const std::string text = json_text(reply.value).value_or("null");
  http.body.assign(text.begin(), text.end());
  return http;
}

std::optional<std::int64_t> channel_id(const Json& value) {
  // The marker must be the sole member, so an ordinary argument that merely contains such a key
  // isn't taken for a channel.
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  auto it = value.find("__channel");
  if (it == value.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  // JSON numbers from the page may come as 3.0.
  if (it->is_number_float()) {
    // The range test comes first because casting an out-of-range double to an integer is
    // undefined. The bounds lie just inside 2^53, up to which doubles hold whole numbers exactly.
    // 3.0 survives the round trip and gives 3; 3.5 comes back as 3.0 and is refused.
    double d = it->get<double>();
    if (d >= -9.0e15 && d <= 9.0e15 && d == static_cast<double>(static_cast<std::int64_t>(d)))
      return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

// A link must be owned by a shared_ptr, since channel() hands out weak_from_this().
std::shared_ptr<PageLink> PageLink::create(Evaluate evaluate) {
  return std::shared_ptr<PageLink>(new PageLink(std::move(evaluate)));
}

PageLink::PageLink(Evaluate evaluate) : evaluate_(std::move(evaluate)) {}

std::shared_ptr<Channel> PageLink::channel(std::int64_t id) {
  std::lock_guard lock(mutex_);
  // A new slot and one whose channel has died both fail to lock, so they share the path that makes
  // a fresh channel numbered from 0.
  auto& slot = channels_[id];
  if (auto existing = slot.lock()) return existing;
  auto created = std::make_shared<ChannelImpl>(id, generation_, weak_from_this());
  slot = created;
  return created;
}

// Raising the generation silences old channels, including messages already queued but not yet
// delivered. Clearing the slots lets the new document reuse the same ids from index 0.
void PageLink::new_document() {
  std::lock_guard lock(mutex_);
  ++generation_;
  channels_.clear();
}

void PageLink::deliver(std::uint64_t generation, const std::string& script) const {
  Evaluate evaluate;
  {
    // The callback is copied under the lock and called outside it, so an evaluation that re-enters
    // the link doesn't deadlock.
    std::lock_guard lock(mutex_);
    if (generation != generation_ || !evaluate_) return;
    evaluate = evaluate_;
  }
  evaluate(script);
}

// Channels made after this get the current generation, but the empty callback still stops their
// messages.
void PageLink::close() {
  std::lock_guard lock(mutex_);
  evaluate_ = nullptr;
  ++generation_;
  channels_.clear();
}

CallPtr make_call(std::string name,
                  Json args,
                  std::optional<Bytes> payload,
                  std::shared_ptr<PageLink> page,
                  ReplyFn reply) {
  return std::make_shared<BridgeCall>(std::move(name), std::move(args), std::move(payload),
                                      std::move(page), std::move(reply));
}

}  // namespace shell
