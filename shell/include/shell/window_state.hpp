// The remembered size, position and flags of each window, and the rules
// for keeping them. Everything here is plain data and pure functions; the
// window code feeds them from the live GTK window.
//
// File: a JSON object, written pretty-printed with two-space indentation,
// mapping each window label to a record with the members of WindowState in
// their order. Reading ignores members it does not know; a file that is
// missing, unreadable or does not parse (including a record with a member
// missing or out of range) gives an empty map.
//
// Units: physical pixels. Sizes are unsigned and positions signed 32-bit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/ipc.hpp"
#include "shell/result.hpp"

namespace shell {

struct WindowState {
  std::uint32_t width = 0;   // inner width
  std::uint32_t height = 0;  // inner height
  std::int32_t x = 0;        // outer left edge
  std::int32_t y = 0;        // outer top edge
  std::int32_t prev_x = 0;   // `x` before the most recent move
  std::int32_t prev_y = 0;   // `y` before the most recent move
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;
  bool operator==(const WindowState&) const = default;
};

using WindowStates = std::map<std::string, WindowState, std::less<>>;

// What the window code reads from a live window.
struct LiveWindow {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool maximized = false;
  bool minimized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;
};

struct Rect {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

struct Position {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const Position&) const = default;
};

std::string window_states_to_json(const WindowStates& states);
// Never fails: text that is not a valid state file gives an empty map.
WindowStates window_states_from_json(std::string_view text);

WindowStates read_window_states(const std::filesystem::path& file);
// Creates the folder when missing and replaces the file atomically.
Result<Done> write_window_states(const std::filesystem::path& file, const WindowStates& states);

// Whether two rectangles share at least one pixel.
bool overlaps(const Rect& a, const Rect& b);

// Where to place a window whose saved entry is `state`: (prev_x, prev_y)
// when it was maximised, else (x, y) — but only when the saved rectangle
// at that place overlaps one of `monitors`; otherwise nullopt, and the
// configured placement stands.
std::optional<Position> restore_position(const WindowState& state, std::span<const Rect> monitors);

// A move: the old position becomes prev_x/prev_y. Ignored while a restore
// is in progress or the window is minimised.
void record_move(WindowState& state, Position to, bool restoring, bool minimized);

// The six kinds of state, as bits of the commands' `flags`: which kinds a
// save records and a restore applies.
enum StateFlag : unsigned {
  state_size = 1,
  state_position = 2,
  state_maximized = 4,
  state_visible = 8,
  state_decorations = 16,
  state_fullscreen = 32,
};
inline constexpr unsigned all_state_flags = 63;

// The argument `flags`: every kind when absent, else a whole number made
// of the bits above; or the message rejecting it.
Result<unsigned> state_flags_arg(const Json& args);

// Refreshes an entry from the live window (at a close request, at exit and
// on a save the page asks for), limited to the kinds in `flags`: the four
// flags always; size and position only while the window is neither
// maximised nor minimised, and a size with a zero side is not recorded.
void refresh_from_window(WindowState& state,
                         const LiveWindow& live,
                         unsigned flags = all_state_flags);

// The first entry of a window that had none.
WindowState state_from_window(const LiveWindow& live);

// The map behind one lock, shared by the window-event handlers and the
// save at exit.
class WindowStateStore {
 public:
  explicit WindowStateStore(std::filesystem::path file);
  // Reads the file; the map is empty when it cannot be read.
  void load();
  // Writes the whole map; the caller ignores a failure at exit.
  Result<Done> save() const;

  std::optional<WindowState> get(std::string_view label) const;
  // Runs `change` on the entry of `label`, creating it from `initial` when
  // missing.
  void update(std::string_view label,
              const std::function<WindowState()>& initial,
              const std::function<void(WindowState&)>& change);
  WindowStates snapshot() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  mutable std::mutex mutex_;
  std::filesystem::path file_;
  WindowStates states_;
};

// What the window-state plug-in's commands need of the running program.
struct WindowStateHost {
  // The label and live state of every open window.
  std::function<std::vector<std::pair<std::string, LiveWindow>>()> live_windows;
  // Whether the window `label` is open.
  std::function<bool(std::string_view label)> is_open;
  // Applies the kinds in `flags` of a saved entry to the open window.
  std::function<void(std::string_view label, const WindowState& state, unsigned flags)> restore;
};

// The window-state plug-in's commands, on the main thread:
//   filename -> ".window-state.json", the state file's name;
//   save_window_state {flags?} -> null: every open window's entry is
//     refreshed (the kinds in `flags`) and the whole file written now; a
//     failed write rejects with "PATH: REASON";
//   restore_state {label, flags?} -> null: the saved entry of the open
//     window `label` is applied (the kinds in `flags`, the position only on
//     a monitor present); with no saved entry nothing changes.
Plugin window_state_commands(std::shared_ptr<WindowStateStore> store, WindowStateHost host);

}  // namespace shell
