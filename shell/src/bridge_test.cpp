// Calls, channels and the main-thread queue, without WebKit: the page is a
// recorder of the scripts it would run and the replies it would get.
#include "shell/bridge.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace shell {
namespace {

// What reached the page, in order: channel scripts and replies.
struct Page {
  // Scripts and replies share one list so that a test can compare their order with each other.
  std::vector<std::string> events;
  std::vector<Reply> replies;
  // The callback holds this, so a Page must stay where it was built and must outlive what is
  // queued for it.
  std::shared_ptr<PageLink> link =
      PageLink::create([this](const std::string& script) { events.push_back(script); });

  ReplyFn reply_fn() {
    return [this](Reply r) {
      // The error text is read before the reply is moved away on the next line.
      events.push_back(r.ok ? "answer" : "rejected: " + r.error);
      replies.push_back(std::move(r));
    };
  }
};

// Runs the main loop until `done` holds (or a generous time has passed, so
// a broken queue fails instead of hanging).
template <class Done>
void pump_until(Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // FALSE makes each turn non-blocking. A blocking turn could sleep past the deadline when nothing
  // is queued.
  while (!done() && std::chrono::steady_clock::now() < deadline)
    g_main_context_iteration(nullptr, FALSE);
  // A fatal assertion in a helper leaves only the helper, so the tests check the reply count again
  // before they index into it.
  ASSERT_TRUE(done());
}

// Stops as soon as no source is ready. That suits tests that post from this thread, and those that
// expect nothing to arrive and so have no condition to wait for.
void pump_pending() {
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

// Expected scripts come from the production function, so tests using this check order and
// numbering; the exact text is pinned by the tests that spell out the prefix.
std::string channel_call(std::int64_t id, std::uint64_t index, const Json& message) {
  return channel_script(id, index, message);
}

TEST(Bridge, ChannelMessagesReachThePageInOrderAndBeforeTheAnswer) {
  Page page;
  // The arguments are {"onPage":{"__channel":5}}, which is how a page names a channel in a call.
  CallPtr call = make_call("cmd", Json{{"onPage", {{"__channel", 5}}}}, std::nullopt, page.link,
                           page.reply_fn());
  // The command runs on a worker, as the typesetting jobs do.
  std::thread worker([call] {
    auto channel = call->channel("onPage");
    ASSERT_TRUE(channel);
    for (int i = 0; i < 3; ++i) channel->send(Json{{"page", i + 1}});
    call->resolve(Json("done"));
  });
  // The worker is finished before the loop first turns, so all four tasks are already queued. This
  // shows that neither sending nor answering waits for the main thread.
  worker.join();
  pump_until([&] { return !page.replies.empty(); });

  const std::vector<std::string> expected = {
      channel_call(5, 0, Json{{"page", 1}}),
      channel_call(5, 1, Json{{"page", 2}}),
      channel_call(5, 2, Json{{"page", 3}}),
      "answer",
  };
  EXPECT_EQ(page.events, expected);
  ASSERT_EQ(page.replies.size(), 1u);
  EXPECT_EQ(std::get<Json>(page.replies[0].value), Json("done"));
  // Indexes 0 to 2 were used, so the count reported for channel 5 is 3, one more than the last
  // index.
  EXPECT_EQ(page.replies[0].channels, (std::map<std::int64_t, std::uint64_t>{{5, 3}}));
}

TEST(Bridge, ACallIsAnsweredExactlyOnce) {
  struct Case {
    const char* name;
    // The pointer is passed by reference so that the last case can drop the test's own reference
    // and trigger the destructor.
    void (*act)(CallPtr&);
    std::string expected;
  };
  const Case cases[] = {
      {"resolve, then more answers",
       [](CallPtr& c) {
         c->resolve(Json(1));
         c->reject("late");
         c->resolve(Json(2));
       },
       "answer"},
      {"reject, then resolve",
       [](CallPtr& c) {
         c->reject("Command x not found");
         c->resolve(Json(1));
       },
       "rejected: Command x not found"},
      {"dropped without an answer", [](CallPtr& c) { c.reset(); },
       "rejected: the command ended without an answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    CallPtr call = make_call("cmd", Json::object(), std::nullopt, page.link, page.reply_fn());
    c.act(call);
    // Destroys the calls that were already answered, which must not add a second reply. In the
    // dropped case the pointer is already empty and this does nothing.
    call.reset();
    pump_pending();
    ASSERT_EQ(page.replies.size(), 1u);
    EXPECT_EQ(page.events.back(), c.expected);
  }
}

TEST(Bridge, AnswersWaitForTheMainLoopEvenOnTheMainThread) {
  Page page;
  CallPtr call = make_call("cmd", Json::object(), std::nullopt, page.link, page.reply_fn());
  // Even on the main thread the answer only goes into the queue, so a command can't have its reply
  // handler run in the middle of its own code.
  call->resolve(Json(nullptr));
  EXPECT_TRUE(page.replies.empty());  // not inline: still inside the command
  pump_pending();
  EXPECT_EQ(page.replies.size(), 1u);
}

TEST(Bridge, OneChannelIdIsOneChannelUntilTheDocumentChanges) {
  Page page;
  // Holding this pointer matters: the page keeps channels weakly, and without an owner the next
  // lookup would make a new channel starting at 0.
  auto first = page.link->channel(9);
  EXPECT_EQ(page.link->channel(9), first);
  first->send(Json("a"));
  // Looked up again but the same object, so this message gets index 1.
  page.link->channel(9)->send(Json("b"));
  pump_pending();
  EXPECT_EQ(page.events, (std::vector<std::string>{channel_call(9, 0, Json("a")),
                                                   channel_call(9, 1, Json("b"))}));

  // A new document: the old channel goes quiet, and the id starts afresh.
  page.events.clear();
  page.link->new_document();
  // This send still takes index 2 and queues a task; the generation check drops it on delivery.
  first->send(Json("stale"));
  auto fresh = page.link->channel(9);
  // Both channels are alive here, so different pointers really mean different objects.
  EXPECT_NE(fresh, first);
  fresh->send(Json("new"));
  pump_pending();
  EXPECT_EQ(page.events, (std::vector<std::string>{channel_call(9, 0, Json("new"))}));
}

TEST(Bridge, OrderedMessagesAndAnswersKeepTheirMemberOrderWhilePlainJsonStaysSorted) {
  Page page;
  CallPtr call = make_call("cmd", Json{{"onPage", {{"__channel", 2}}}}, std::nullopt, page.link,
                           page.reply_fn());
  auto channel = call->channel("onPage");
  ASSERT_TRUE(channel);
  // The members are deliberately out of alphabetical order, so a sorted result would show.
  channel->send(OrderedJson{{"count", 7}, {"page", 3}, {"name", "caf\u00e9"}});
  // Plain Json sorts its members, so page, count comes out as count, page below.
  channel->send(Json{{"page", 3}, {"count", 7}});
  call->resolve(OrderedJson::array({1, OrderedJson{{"width", 2}, {"height", 3}}}));
  pump_until([&] { return !page.replies.empty(); });

  const std::string prefix = "window.__quillmereIpc&&window.__quillmereIpc.channel(2,";
  EXPECT_EQ(page.events, (std::vector<std::string>{
                             prefix + R"(0,{"count":7,"page":3,"name":"caf\u00e9"});)",
                             prefix + R"(1,{"count":7,"page":3});)",
                             "answer",
                         }));
  ASSERT_EQ(page.replies.size(), 1u);
  EXPECT_EQ(json_text(page.replies[0].value), R"([1,{"width":2,"height":3}])");
  // The same reply goes through the HTTP form as well, to show that the order survives there too.
  const HttpReply http = http_reply(page.replies[0]);
  EXPECT_EQ(http.content_type, "application/json");
  EXPECT_EQ(std::string(http.body.begin(), http.body.end()), R"([1,{"width":2,"height":3}])");
  // Bytes have no JSON text, so the result is empty and not some encoding of them.
  EXPECT_EQ(json_text(Value(Bytes{1})), std::nullopt);
}

TEST(Bridge, AClosedPageReceivesNothing) {
  Page page;
  auto channel = page.link->channel(1);
  page.link->close();
  // The link itself is still alive, so what stops this message is the closed state and not an
  // expired weak pointer.
  channel->send(Json(1));
  pump_pending();
  EXPECT_TRUE(page.events.empty());
}

TEST(Bridge, ChannelScriptsArePlainAsciiAndCarryTheMessageExactly) {
  const Json message = {{"text", "line\u2028para\u2029 </script> \"quoted\" caf\u00e9 \U0001F58B"},
                        {"n", 3}};
  std::string script = channel_script(12, 4, message);
  // The cast is needed where char is signed: bytes of 0x80 and above would be negative there and
  // pass the test.
  for (char c : script) EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << script;
  const std::string prefix = "window.__quillmereIpc&&window.__quillmereIpc.channel(12,4,";
  ASSERT_EQ(script.substr(0, prefix.size()), prefix);
  ASSERT_EQ(script.substr(script.size() - 2), ");");
  // What lies between the prefix and the two closing characters must parse back to an equal
  // message, so escaping has lost nothing.
  EXPECT_EQ(Json::parse(script.substr(prefix.size(), script.size() - prefix.size() - 2)), message);
}

TEST(Bridge, ChannelArgumentsAreRecognisedExactly) {
  struct Case {
    Json value;
    std::optional<std::int64_t> id;
  };
  // A whole number passes as an integer or as 3.0. A fraction, a string, a second member, another
  // key or a bare value is no channel.
  const Case cases[] = {
      {Json{{"__channel", 3}}, 3},
      {Json{{"__channel", 3.0}}, 3},
      {Json{{"__channel", 3.5}}, std::nullopt},
      {Json{{"__channel", "3"}}, std::nullopt},
      {Json{{"__channel", 3}, {"extra", 1}}, std::nullopt},
      {Json{{"channel", 3}}, std::nullopt},
      {Json(3), std::nullopt},
      {Json(nullptr), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(channel_id(c.value), c.id);
  }
  Page page;
  CallPtr call = make_call("cmd", Json{{"a", 1}}, std::nullopt, page.link, page.reply_fn());
  // The same rule through a call: one key holds a plain number and the other doesn't exist, and
  // both give null.
  EXPECT_EQ(call->channel("a"), nullptr);
  EXPECT_EQ(call->channel("missing"), nullptr);
  // Answer and drain while the page still exists. Otherwise the call's destructor would queue a
  // failure that runs in a later test against a dead Page.
  call->resolve(Json(nullptr));
  pump_pending();
}

TEST(BinaryTransport, TheInvocationHeaderIsParsedStrictly) {
  struct Case {
    const char* header;
    const char* cmd;  // nullptr: rejected
    Json args;
    bool payload;
  };
  // The second row leaves out args and payload to pin the defaults, an empty object and false.
  // Rows with a null cmd must be refused, each for a different defect.
  const Case cases[] = {
      {"%7B%22cmd%22%3A%22plugin%3Afs%7Cwrite_file%22%2C%22args%22%3A%7B%22path%22%3A%22%2Ftmp%2Fa%"
       "20b%22%7D%2C"
       "%22payload%22%3Atrue%7D",
       "plugin:fs|write_file", Json{{"path", "/tmp/a b"}}, true},
      {"%7B%22cmd%22%3A%22plugin%3Afs%7Cread_file%22%7D", "plugin:fs|read_file", Json::object(),
       false},
      // Non-ASCII text arrives percent-encoded as UTF-8.
      {"%7B%22cmd%22%3A%22x%22%2C%22args%22%3A%7B%22p%22%3A%22caf%C3%A9%22%7D%7D", "x",
       Json{{"p", "caf\u00e9"}}, false},
      {"", nullptr, {}, false},
      {"%7B%22args%22%3A%7B%7D%7D", nullptr, {}, false},  // no cmd
      {"%7B%22cmd%22%3A1%7D", nullptr, {}, false},        // cmd not a string
      {"%7B%22cmd%22%3A%22x%22%2C%22payload%22%3A1%7D", nullptr, {}, false},
      {"%5B%5D", nullptr, {}, false},                        // not an object
      {"%7B%22cmd%22%3A%22x%22%00%7D", nullptr, {}, false},  // NUL
      {"%7Bbroken", nullptr, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    auto parsed = parse_invocation(c.header);
    if (c.cmd == nullptr) {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      // Only the shared opening is checked, since the reason after it differs from row to row.
      EXPECT_NE(std::get<std::string>(parsed).find("malformed IPC request"), std::string::npos);
      continue;
    }
    // The streamed text is evaluated only when the assertion fails, so std::get doesn't throw on a
    // good result.
    ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << std::get<std::string>(parsed);
    const auto& inv = std::get<Invocation>(parsed);
    EXPECT_EQ(inv.cmd, c.cmd);
    EXPECT_EQ(inv.args, c.args);
    EXPECT_EQ(inv.has_payload, c.payload);
  }
}

// An invocation whose args hold `levels` arrays one inside the other, the
// innermost holding `inner`.
std::string nested_invocation(std::size_t levels, std::string_view inner = "") {
  // The outer object and args add two levels, so 62 arrays make a depth of 64.
  return R"({"cmd":"plugin:fs|exists","args":{"path":)" + std::string(levels, '[') +
         std::string(inner) + std::string(levels, ']') + "}}";
}

std::string percent_encoded(std::string_view text) {
  std::string out;
  static constexpr char hex[] = "0123456789ABCDEF";
  for (char c : text) {
    // Without the cast a byte above 0x7F could be negative, and the shift would index outside the
    // table. Every byte is encoded, even letters: [ is 0x5B and becomes %5B.
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += hex[byte >> 4];
    out += hex[byte & 15];
  }
  return out;
}

TEST(CallDepth, DeeplyNestedCallsAreRefusedBeforeTheyAreParsed) {
  const std::string invocation_error =
      "malformed IPC request: the invocation nests deeper than 64 levels";
  const std::string message_error =
      "malformed IPC message: the arguments of plugin:fs|exists nest deeper than 63 levels";
  struct Case {
    const char* name;
    std::string invocation;  // the whole call as JSON text
    std::string error;       // empty: parsed
  };
  // The string case includes an escaped quote, so the scan must stay inside the string past it;
  // its real depth is 3. In the unclosed case 120 characters keep all 70 opening brackets but only
  // 9 closing ones, and it must fail for depth and not for syntax.
  const Case cases[] = {
      // The invocation's object and its args are two of the 64 levels.
      {"at the limit", nested_invocation(62), ""},
      {"one past the limit", nested_invocation(63), invocation_error},
      {"a hundred thousand levels", nested_invocation(100'000), invocation_error},
      {"brackets inside strings do not nest", nested_invocation(1, R"("[[[[{\"[{")"), ""},
      {"unclosed brackets past the limit", nested_invocation(70).substr(0, 120), invocation_error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parsed = parse_invocation(percent_encoded(c.invocation));
    if (c.error.empty()) {
      ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << std::get<std::string>(parsed);
      EXPECT_EQ(std::get<Invocation>(parsed).cmd, "plugin:fs|exists");
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      EXPECT_EQ(std::get<std::string>(parsed), c.error);
    }
    // A script message carries the args alone, one level less.
    const std::size_t args_at = c.invocation.find(R"({"path")");
    std::string args = c.invocation.substr(args_at);
    // Left in place, that brace would be a syntax error after the object. The refused cases can
    // keep it, because the depth check stops them before parsing.
    if (c.error.empty()) args.pop_back();  // the invocation's closing brace
    auto message = parse_message_args("plugin:fs|exists", args);
    if (c.error.empty()) {
      EXPECT_TRUE(std::holds_alternative<Json>(message)) << std::get<std::string>(message);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(message));
      EXPECT_EQ(std::get<std::string>(message), message_error);
    }
  }
  // One opening brace passes the depth check, so this input reaches the parser and gets the other
  // error.
  auto broken = parse_message_args("plugin:fs|exists", "{broken");
  ASSERT_TRUE(std::holds_alternative<std::string>(broken));
  EXPECT_EQ(std::get<std::string>(broken),
            "malformed IPC message: the arguments of plugin:fs|exists are not JSON");
}

TEST(BinaryTransport, RepliesBecomeHttpAnswers) {
  // The bytes include 0 and 255, which a detour through C strings or UTF-8 text would not
  // preserve.
  Reply bytes = Reply::answer(Bytes{0, 1, 255});
  bytes.channels = {{4, 2}};
  HttpReply http = http_reply(bytes);
  EXPECT_EQ(http.status, 200u);
  EXPECT_EQ(http.content_type, "application/octet-stream");
  EXPECT_EQ(http.body, (Bytes{0, 1, 255}));
  EXPECT_EQ(Json::parse(http.channels), Json({{"4", 2}}));

  http = http_reply(Reply::answer(Json{{"a", nullptr}}));
  EXPECT_EQ(http.status, 200u);
  EXPECT_EQ(http.content_type, "application/json");
  EXPECT_EQ(std::string(http.body.begin(), http.body.end()), R"({"a":null})");
  // A reply without channels still carries an object, so the receiver can parse the field in every
  // case.
  EXPECT_EQ(http.channels, "{}");

  http = http_reply(Reply::failure("forbidden path: /home/a/.ssh/id"));
  EXPECT_NE(http.status, 200u);
  EXPECT_EQ(http.content_type, "text/plain; charset=utf-8");
  // The error is sent as bare text, without the quotes JSON would put around it.
  EXPECT_EQ(std::string(http.body.begin(), http.body.end()), "forbidden path: /home/a/.ssh/id");
}

}  // namespace
}  // namespace shell
