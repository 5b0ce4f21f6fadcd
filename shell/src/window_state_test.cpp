/*
 * Pins down how a window's size, place and flags are written to a JSON file, read back and applied
 * again. The tests climb from plain functions to the whole path: first the text format and the
 * store that loads, updates and saves it, then the choice of a position among the monitors and the
 * tracking of live windows. The last group sends page commands through a real dispatcher into a
 * store in a temporary folder, with lambdas in place of the running program. Nearly every test
 * starts from the same constant state and checks which members changed.
 */
#include "shell/window_state.hpp"

#include <gtest/gtest.h>

#include "shell/capability.hpp"
#include "shell/dispatcher.hpp"
#include "test_support.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::TempDir;
using testing::write_text;

// Positional order is width, height, x, y, prev_x, prev_y, then maximized, visible, decorated,
// fullscreen. The six numbers all differ, so two swapped members make a test fail.
const WindowState saved{1280, 820, 100, 50, 90, 40, false, true, true, false};

TEST(WindowStateFile, IsPrettyPrintedWithMembersInOrder) {
  // The comparison is byte for byte, so the two-space indent, the member order and the lack of a
  // final newline are all part of the format.
  EXPECT_EQ(window_states_to_json({{"main", saved}}),
            "{\n"
            "  \"main\": {\n"
            "    \"width\": 1280,\n"
            "    \"height\": 820,\n"
            "    \"x\": 100,\n"
            "    \"y\": 50,\n"
            "    \"prev_x\": 90,\n"
            "    \"prev_y\": 40,\n"
            "    \"maximized\": false,\n"
            "    \"visible\": true,\n"
            "    \"decorated\": true,\n"
            "    \"fullscreen\": false\n"
            "  }\n"
            "}");
}

TEST(WindowStateFile, ReadsValidRecordsAndGivesAnEmptyMapForAnythingElse) {
  // Both the record and the outer object are left open, so a case can add members before it closes
  // them with "}}". The replacements below rely on the first "1280" being the width and the first
  // "100" being x.
  const std::string valid_main =
      R"("main": {"width": 1280, "height": 820, "x": 100, "y": 50, "prev_x": 90, "prev_y": 40,)"
      R"( "maximized": false, "visible": true, "decorated": true, "fullscreen": false)";
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  // One bad member empties the whole map; the record is not kept with a default in its place.
  // 2147483648 is INT32_MAX plus one, the smallest value too large for x.
  const Case cases[] = {
      {"valid", "{" + valid_main + "}}", true},
      {"unknown members ignored", "{" + valid_main + R"(, "always_on_top": true, "z": [1]}})",
       true},
      {"not JSON", "{\"main\": ", false},
      {"not an object", "[]", false},
      {"empty", "", false},
      {"a member missing", R"({"main": {"width": 1, "height": 1}})", false},
      {"negative width",
       "{" + std::string(valid_main).replace(valid_main.find("1280"), 4, "-1") + "}}", false},
      {"x past 32 bits",
       "{" + std::string(valid_main).replace(valid_main.find("100"), 3, "2147483648") + "}}",
       false},
      {"width a float",
       "{" + std::string(valid_main).replace(valid_main.find("1280"), 4, "12.5") + "}}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowStates states = window_states_from_json(c.text);
    if (c.read) {
      // Asserted rather than expected, because at() would throw on an empty map.
      ASSERT_EQ(states.size(), 1u);
      EXPECT_EQ(states.at("main"), saved);
    } else {
      EXPECT_TRUE(states.empty());
    }
  }
  // The signed range reaches its ends.
  auto edge = window_states_from_json(
      "{" + std::string(valid_main).replace(valid_main.find("100"), 3, "-2147483648") + "}}");
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_EQ(edge.at("main").x, INT32_MIN);
}

TEST(WindowStateFile, MissingFileIsEmptyAndSaveCreatesTheFolder) {
  TempDir t;
  // Neither folder in this path exists yet, so load() has to accept a missing file and save() has
  // to make both levels.
  WindowStateStore store(t / "config/com.vantorel.quillmere/.window-state.json");
  store.load();
  EXPECT_TRUE(store.snapshot().empty());
  // The store is empty, so the entry comes from the first callback; the second, which edits the
  // entry in place, leaves it alone.
  store.update(
      "main", [] { return saved; }, [](WindowState&) {});
  ASSERT_TRUE(store.save());
  EXPECT_EQ(read_window_states(store.file()), (WindowStates{{"main", saved}}));
  // Saving again replaces the file whole.
  store.update(
      "main", [] { return saved; }, [](WindowState& s) { s.width = 900; });
  ASSERT_TRUE(store.save());
  EXPECT_EQ(read_window_states(store.file()).at("main").width, 900u);
}

TEST(WindowPlacement, RestoresThePositionOnlyOnAMonitorPresent) {
  const Rect laptop{0, 0, 1920, 1080};
  const Rect right_screen{1920, 0, 2560, 1440};
  // The window's own corner and its earlier place both lie on the right screen, so the expected
  // 2000, 100 can only come from prev_x and prev_y.
  WindowState maximized = saved;
  maximized.maximized = true;
  maximized.x = 1920;  // the maximised window's own corner
  maximized.y = 0;
  maximized.prev_x = 2000;
  maximized.prev_y = 100;
  // 2500 is past the laptop's right edge at 1920 but inside the right screen, which spans 1920 to
  // 4479.
  WindowState far = saved;
  far.x = 2500;
  // At a width of 1280 the window covers columns -1279 to 0, and column 0 belongs to the laptop.
  // One step further left it ends at -1, which counts as off the screen.
  WindowState edge = saved;
  edge.x = -1279;  // one pixel column still on the laptop
  WindowState just_off = saved;
  just_off.x = -1280;
  struct Case {
    const char* name;
    WindowState state;
    std::vector<Rect> monitors;
    std::optional<Position> expected;
  };
  const Case cases[] = {
      {"on the laptop", saved, {laptop}, Position{100, 50}},
      {"on the unplugged right screen", far, {laptop}, std::nullopt},
      {"on the right screen", far, {laptop, right_screen}, Position{2500, 50}},
      {"overlapping by one pixel", edge, {laptop}, Position{-1279, 50}},
      {"touching but not overlapping", just_off, {laptop}, std::nullopt},
      {"maximised: the place before the maximise",
       maximized,
       {laptop, right_screen},
       Position{2000, 100}},
      {"maximised on a screen that is gone", maximized, {laptop}, std::nullopt},
      {"no monitors", saved, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(restore_position(c.state, c.monitors), c.expected);
  }
}

TEST(WindowTracking, AMoveKeepsTheOldPositionUnlessRestoringOrMinimised) {
  WindowState s = saved;
  // The two flags are restoring and minimised, in that order. With both false, the old 100, 50
  // moves into prev_x and prev_y and replaces 90, 40.
  record_move(s, {300, 200}, false, false);
  EXPECT_EQ((Position{s.prev_x, s.prev_y}), (Position{100, 50}));
  EXPECT_EQ((Position{s.x, s.y}), (Position{300, 200}));
  WindowState during_restore = saved;
  // A move made by the restore itself must change nothing, or it would overwrite the remembered
  // earlier place.
  record_move(during_restore, {300, 200}, true, false);
  EXPECT_EQ(during_restore, saved);
  WindowState minimized = saved;
  record_move(minimized, {-32000, -32000}, false, true);
  EXPECT_EQ(minimized, saved);
}

TEST(WindowTracking, RefreshTakesFlagsAlwaysAndGeometryOnlyFromANormalWindow) {
  // LiveWindow's order is width, height, x, y, maximized, minimized, visible, decorated,
  // fullscreen. Minimized has no counterpart in the saved state; it only decides whether geometry
  // is taken.
  auto refreshed = [](LiveWindow live) {
    WindowState s = saved;
    refresh_from_window(s, live);
    return s;
  };
  // Normal window: everything but prev_x/prev_y.
  WindowState normal = refreshed({1000, 700, 5, 6, false, false, true, false, false});
  EXPECT_EQ(normal, (WindowState{1000, 700, 5, 6, 90, 40, false, true, false, false}));
  // Maximised or minimised: the flags only.
  WindowState max = refreshed({3840, 2160, 0, 0, true, false, true, true, false});
  EXPECT_EQ(max, (WindowState{1280, 820, 100, 50, 90, 40, true, true, true, false}));
  WindowState min = refreshed({0, 0, -32000, -32000, false, true, false, true, false});
  EXPECT_EQ(min, (WindowState{1280, 820, 100, 50, 90, 40, false, false, true, false}));
  // A zero size is not recorded; the position is.
  WindowState zero = refreshed({0, 700, 7, 8, false, false, true, true, true});
  // Width and height are taken as a pair: the live height of 700 is valid, yet 820 stays because
  // the width is zero.
  EXPECT_EQ(zero, (WindowState{1280, 820, 7, 8, 90, 40, false, true, true, true}));
}

// The page's commands, against a fake of the running program: one open
// window "main" whose live state the test sets.
class WindowStateCommands : public ::testing::Test {
 protected:
  // Commands pass through the program's own allowed list, so a command missing from it would fail
  // here too.
  WindowStateCommands() : dispatcher(app_capability().allowed) {
    WindowStateHost host{
        .live_windows =
            [this] {
              // Read when a command asks, not when the fixture is built, so a test can change the
              // live window between calls.
              return std::vector<std::pair<std::string, LiveWindow>>{{"main", live}};
            },
        .is_open = [](std::string_view label) { return label == "main"; },
        .restore =
            [this](std::string_view label, const WindowState& state, unsigned flags) {
              restored.push_back({std::string(label), state, flags});
            },
    };
    dispatcher.add_plugin(window_state_commands(store, std::move(host)));
  }

  // Adds the plugin prefix, dispatches and blocks until the command has answered, so a test can
  // check the store, the file or the recorded restores straight after.
  testing::Answer call(const std::string& command, Json args = Json::object()) {
    auto c = testing::make_call("plugin:window-state|" + command, std::move(args));
    dispatcher.dispatch(c);
    return c->wait();
  }

  struct Restored {
    std::string label;
    WindowState state;
    unsigned flags;
  };

  // Declaration order matters: the store's path is built from this folder, so the folder must come
  // first.
  TempDir t;
  std::shared_ptr<WindowStateStore> store =
      std::make_shared<WindowStateStore>(t / "config/.window-state.json");
  LiveWindow live{1000, 700, 5, 6, false, false, true, false, true};
  std::vector<Restored> restored;
  // Declared last so that it is destroyed first, since the callbacks it was given point back into
  // this fixture.
  Dispatcher dispatcher;
};

TEST_F(WindowStateCommands, SaveWritesTheFileNowWithTheKindsAsked) {
  EXPECT_EQ(std::get<Json>(call("filename").value), Json(".window-state.json"));
  store->update(
      "main", [] { return saved; }, [](WindowState&) {});
  struct Case {
    Json args;
    WindowState written;
  };
  // The live window is undecorated, but the first case expects decorated to stay true because its
  // kind was not asked for.
  const Case cases[] = {
      // Size and full screen only: the saved position and flags stay.
      {{{"flags", state_size | state_fullscreen}},
       WindowState{1000, 700, 100, 50, 90, 40, false, true, true, true}},
      // No flags: every kind.
      {Json::object(), WindowState{1000, 700, 5, 6, 90, 40, false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.dump());
    // Puts the entry back to the saved state, whatever the case before left in it.
    store->update(
        "main", [] { return saved; }, [](WindowState& s) { s = saved; });
    auto answer = call("save_window_state", c.args);
    ASSERT_TRUE(answer.ok) << answer.error;
    // Reads the disk rather than the store, which proves the command wrote before it answered.
    EXPECT_EQ(read_window_states(store->file()), (WindowStates{{"main", c.written}}));
  }
}

TEST_F(WindowStateCommands, RestoreAppliesTheSavedEntryOfAnOpenWindow) {
  // Nothing saved yet: nothing to apply.
  ASSERT_TRUE(call("restore_state", {{"label", "main"}}).ok);
  EXPECT_TRUE(restored.empty());

  store->update(
      "main", [] { return saved; }, [](WindowState&) {});
  ASSERT_TRUE(call("restore_state", {{"label", "main"}, {"flags", state_position}}).ok);
  ASSERT_TRUE(call("restore_state", {{"label", "main"}}).ok);
  ASSERT_EQ(restored.size(), 2U);
  // The whole saved state is handed over even when only the position was asked for; the flags tell
  // the host which parts to apply.
  EXPECT_EQ(restored[0].state, saved);
  EXPECT_EQ(restored[0].flags, unsigned{state_position});
  EXPECT_EQ(restored[1].flags, all_state_flags);
}

TEST_F(WindowStateCommands, RefusesBadArgumentsClosedWindowsAndFailedWrites) {
  const std::string flags_error = "invalid args: `flags` must be a sum of the state flags 1 to 32";
  struct Case {
    std::string command;
    Json args;
    std::string error;
  };
  // The store is empty throughout, so the flag errors for "main" show that arguments are checked
  // even when there is nothing to restore. 64 is the first bit above the highest flag, 32.
  const Case cases[] = {
      {"restore_state", Json::object(), "invalid args: `label` must be a string"},
      {"restore_state", {{"label", 1}}, "invalid args: `label` must be a string"},
      {"restore_state", {{"label", "settings"}}, "no open window is labelled settings"},
      {"restore_state", {{"label", "main"}, {"flags", 64}}, flags_error},
      {"restore_state", {{"label", "main"}, {"flags", -1}}, flags_error},
      {"save_window_state", {{"flags", 1.5}}, flags_error},
      {"save_window_state", {{"flags", "all"}}, flags_error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + c.args.dump());
    auto answer = call(c.command, c.args);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, c.error);
  }
  // A refused command must leave no trace, neither a restore nor a file.
  EXPECT_TRUE(restored.empty());
  EXPECT_FALSE(fs::exists(store->file()));

  // The configuration folder cannot be made: a file stands in its place.
  write_text(t / "config", "not a folder");
  // The arguments are valid this time, so the error comes from the write, and it names the folder
  // rather than the state file.
  auto answer = call("save_window_state");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, (t / "config").string() + ": Not a directory");
}

}  // namespace
}  // namespace shell
