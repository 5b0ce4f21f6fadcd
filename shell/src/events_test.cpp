// The event plug-in: listeners by event name, each fed through its own
// handler channel.
#include "shell/events.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "test_support.hpp"

namespace shell {
namespace {

// Keeps what the event code sends, in arrival order, so a test can compare a whole vector at once.
struct RecordingChannel : Channel {
  std::vector<Json> messages;
  void send(Json message) override { messages.push_back(std::move(message)); }
  // Going through text turns the message into a Json, so both overloads fill one vector and the
  // tests compare a single type.
  void send(OrderedJson message) override { messages.push_back(Json::parse(message.dump())); }
};

// A call whose channel arguments are recording channels, one per id.
class ChannelCall : public testing::FakeCall {
 public:
  ChannelCall(std::string name,
              Json args,
              std::map<std::int64_t, std::shared_ptr<RecordingChannel>>& channels)
      : FakeCall(std::move(name), std::move(args)), channels_(channels) {}
  // Returns nullptr unless the argument is an object with a `__channel` id, so a missing handler
  // and a handler of 3 look the same to the command. The first use of an id creates its channel; a
  // later use gets the same one back.
  std::shared_ptr<Channel> channel(std::string_view key) override {
    auto it = args().find(key);
    if (it == args().end() || !it->is_object() || !it->contains("__channel")) return nullptr;
    auto& slot = channels_[(*it)["__channel"].get<std::int64_t>()];
    if (!slot) slot = std::make_shared<RecordingChannel>();
    return slot;
  }

 private:
  // A reference to the fixture's map, so the messages can still be read after the call is gone.
  std::map<std::int64_t, std::shared_ptr<RecordingChannel>>& channels_;
};

class EventPlugin : public ::testing::Test {
 protected:
  // Looks the command up by its bare name in the plug-in's own table, so no Dispatcher and no list
  // of allowed commands takes part. A name the plug-in lacks makes at() throw.
  testing::Answer run(const std::string& command, Json args) {
    auto call = std::make_shared<ChannelCall>("plugin:event|" + command, std::move(args), channels);
    plugin.commands.at(command)(call);
    return call->wait();
  }
  // Returns the listener's id, which `unlisten` later takes as `eventId`. The nested handler
  // object is the shape ChannelCall::channel reads.
  std::uint64_t listen(const std::string& event, std::int64_t channel) {
    auto answer = run("listen", Json{{"event", event}, {"handler", {{"__channel", channel}}}});
    EXPECT_TRUE(answer.ok) << answer.error;
    return std::get<Json>(answer.value).get<std::uint64_t>();
  }

  // Must stay above `plugin`: members are initialised in declaration order, and the plug-in is
  // built from this hub. Sharing it lets a test emit directly and see what the commands
  // registered.
  std::shared_ptr<EventHub> hub = std::make_shared<EventHub>();
  Plugin plugin = event_plugin(hub, "main");
  std::map<std::int64_t, std::shared_ptr<RecordingChannel>> channels;
};

TEST_F(EventPlugin, ListenersOfAnEventReceiveItInOrderWithTheirIds) {
  std::uint64_t a = listen("close-requested", 1);
  std::uint64_t b = listen("close-requested", 2);
  std::uint64_t other = listen("something-else", 3);
  EXPECT_NE(a, b);
  EXPECT_NE(b, other);
  // The listeners were added under the literal name; asking through the constant checks that the
  // two agree.
  EXPECT_TRUE(hub->has_listeners(close_requested_event));

  // The count covers this event's listeners only: two of the three registered.
  EXPECT_EQ(hub->emit(close_requested_event, Json(nullptr)), 2u);
  EXPECT_EQ(channels[1]->messages,
            (std::vector<Json>{{{"event", "close-requested"}, {"id", a}, {"payload", nullptr}}}));
  EXPECT_EQ(channels[2]->messages,
            (std::vector<Json>{{{"event", "close-requested"}, {"id", b}, {"payload", nullptr}}}));
  // operator[] would insert a null pointer for an unknown id, so index only ids already given to
  // listen().
  EXPECT_TRUE(channels[3]->messages.empty());
}

TEST_F(EventPlugin, UnlistenEndsOnlyThatListener) {
  std::uint64_t a = listen("close-requested", 1);
  std::uint64_t b = listen("close-requested", 2);
  EXPECT_TRUE(run("unlisten", Json{{"event", "close-requested"}, {"eventId", a}}).ok);
  // Twice is harmless; a wrong event name removes nothing.
  EXPECT_TRUE(run("unlisten", Json{{"event", "close-requested"}, {"eventId", a}}).ok);
  EXPECT_TRUE(run("unlisten", Json{{"event", "other"}, {"eventId", b}}).ok);
  hub->emit(close_requested_event, Json(1));
  EXPECT_TRUE(channels[1]->messages.empty());
  // The one message shows that the `unlisten` with the wrong event name, though answered ok, left
  // b registered.
  EXPECT_EQ(channels[2]->messages.size(), 1u);

  EXPECT_TRUE(run("unlisten", Json{{"event", "close-requested"}, {"eventId", b}}).ok);
  // Once its last listener goes, the event must count as having none.
  EXPECT_FALSE(hub->has_listeners(close_requested_event));
}

TEST_F(EventPlugin, EmitFromThePageReachesThisWindowsListeners) {
  listen("saved", 1);
  EXPECT_TRUE(run("emit", Json{{"event", "saved"}, {"payload", {{"n", 1}}}}).ok);
  EXPECT_TRUE(run("emit_to", Json{{"target", "main"}, {"event", "saved"}}).ok);
  // Another window's name is answered ok but delivers nothing, hence two messages below and not
  // three.
  EXPECT_TRUE(run("emit_to", Json{{"target", "other"}, {"event", "saved"}}).ok);
  // An ASSERT, since the lines below index both messages and would read past the end of a shorter
  // vector.
  ASSERT_EQ(channels[1]->messages.size(), 2u);
  EXPECT_EQ(channels[1]->messages[0]["payload"], Json({{"n", 1}}));
  // `emit_to` was called without a payload, which arrives as null.
  EXPECT_EQ(channels[1]->messages[1]["payload"], Json(nullptr));
}

TEST_F(EventPlugin, MalformedArgumentsAreRejected) {
  struct Case {
    const char* command;
    Json args;
  };
  const Case cases[] = {
      {"listen", Json{{"event", "x"}}},                                  // no handler
      {"listen", Json{{"event", "x"}, {"handler", 3}}},                  // not a channel
      {"listen", Json{{"event", ""}, {"handler", {{"__channel", 1}}}}},  // empty name
      {"listen", Json::object()},
      {"unlisten", Json{{"event", "x"}, {"eventId", "1"}}},
      {"unlisten", Json{{"eventId", 1}}},
      {"emit", Json{{"payload", 1}}},
      {"emit_to", Json{{"event", "x"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args.dump());
    auto answer = run(c.command, c.args);
    EXPECT_FALSE(answer.ok);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // such as "emit_to: ".
    EXPECT_EQ(answer.error.rfind(std::string(c.command) + ": ", 0), 0u) << answer.error;
  }
  // A refused `listen` must not leave a listener behind.
  EXPECT_FALSE(hub->has_listeners("x"));
}

TEST_F(EventPlugin, ANewDocumentStartsWithoutListeners) {
  listen("close-requested", 1);
  hub->clear();
  EXPECT_FALSE(hub->has_listeners(close_requested_event));
  EXPECT_EQ(hub->emit(close_requested_event, Json(nullptr)), 0u);
}

}  // namespace
}  // namespace shell
