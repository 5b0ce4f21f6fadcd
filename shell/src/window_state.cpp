// The window-state file and its rules.
//
// Writing uses ordered_json so the members come out in the record's order
// (nlohmann's default object sorts its keys). Reading is strict about the
// members a record must have and lenient about extra ones; anything
// malformed discards the whole file, since a half-read state would place
// the window somewhere the user never left it.
#include "shell/window_state.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "shell/fs.hpp"

namespace shell {
namespace {

using OrderedJson = nlohmann::ordered_json;

// The out value is written only on success, so a missing key, a wrong type or a number too large
// for Int leaves it as it was. A value such as 3.0 is a float to the parser and is refused too.
template <class Int>
bool read_int(const nlohmann::json& record, const char* key, Int& out) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
  // gets its own range check before the narrowing cast. With a 32-bit signed Int, 2147483648 is
  // refused here instead of wrapping to a negative number.
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
  }
  auto v = it->get<std::int64_t>();
  if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
      v > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
    return false;
  }
  out = static_cast<Int>(v);
  return true;
}

// Only true and false pass; 0, 1 and "true" count as malformed.
bool read_bool(const nlohmann::json& record, const char* key, bool& out) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

// The chain stops at the first member that is missing or malformed, and the partly filled record
// is dropped.
std::optional<WindowState> read_record(const nlohmann::json& record) {
  if (!record.is_object()) return std::nullopt;
  WindowState s;
  bool ok =
      read_int(record, "width", s.width) && read_int(record, "height", s.height) &&
      read_int(record, "x", s.x) && read_int(record, "y", s.y) &&
      read_int(record, "prev_x", s.prev_x) && read_int(record, "prev_y", s.prev_y) &&
      read_bool(record, "maximized", s.maximized) && read_bool(record, "visible", s.visible) &&
      read_bool(record, "decorated", s.decorated) && read_bool(record, "fullscreen", s.fullscreen);
  if (!ok) return std::nullopt;
  return s;
}

}  // namespace

// The member names must match those in read_record. A name changed on one side only makes the next
// load refuse the record, and with it every window's entry.
std::string window_states_to_json(const WindowStates& states) {
  OrderedJson out = OrderedJson::object();
  for (const auto& [label, s] : states) {
    OrderedJson r = OrderedJson::object();
    r["width"] = s.width;
    r["height"] = s.height;
    r["x"] = s.x;
    r["y"] = s.y;
    r["prev_x"] = s.prev_x;
    r["prev_y"] = s.prev_y;
    r["maximized"] = s.maximized;
    r["visible"] = s.visible;
    r["decorated"] = s.decorated;
    r["fullscreen"] = s.fullscreen;
    out[label] = std::move(r);
  }
  // Labels are our own ASCII names; replace keeps a stray byte from
  // throwing at exit.
  return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

WindowStates window_states_from_json(std::string_view text) {
  // With exceptions off, bad or empty text comes back as a discarded value, which ends as an empty
  // map just like a file holding no windows.
  auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return {};
  WindowStates states;
  for (const auto& [label, record] : doc.items()) {
    auto s = read_record(record);
    if (!s) return {};
    states.emplace(label, *s);
  }
  return states;
}

// A missing file, a read error and malformed content all give an empty map, so callers can't tell
// them apart.
WindowStates read_window_states(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {};
  return window_states_from_json(text.str());
}

Result<Done> write_window_states(const std::filesystem::path& file, const WindowStates& states) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return fail(file.parent_path().string() + ": " + ec.message());
  // The span below only points into this string, so it has to stay alive until the write returns.
  std::string text = window_states_to_json(states);
  return write_file_atomic(
      file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Edges that merely touch don't count: a window at x 1920 is off a monitor that starts at 0 and is
// 1920 wide, since 1920 < 1920 is false.
bool overlaps(const Rect& a, const Rect& b) {
  if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A maximized window uses the position before its last recorded move: if maximizing took it from
// 100,80 to 0,0, the answer is 100,80. One visible pixel is enough to keep the position; with no
// monitor under it the result is empty.
std::optional<Position> restore_position(const WindowState& state, std::span<const Rect> monitors) {
  Position at = state.maximized ? Position{state.prev_x, state.prev_y} : Position{state.x, state.y};
  // A saved size of zero still names a place: test it as one pixel.
  Rect saved{at.x, at.y, std::max<std::int64_t>(state.width, 1),
             std::max<std::int64_t>(state.height, 1)};
  for (const Rect& m : monitors) {
    if (overlaps(saved, m)) return at;
  }
  return std::nullopt;
}

void record_move(WindowState& state, Position to, bool restoring, bool minimized) {
  if (restoring || minimized) return;
  // The old position must be copied before it is overwritten, or both pairs would hold the new
  // one.
  state.prev_x = state.x;
  state.prev_y = state.y;
  state.x = to.x;
  state.y = to.y;
}

Result<unsigned> state_flags_arg(const Json& args) {
  auto it = args.find("flags");
  if (it == args.end() || it->is_null()) return all_state_flags;
  const std::optional<std::uint64_t> bits = as_unsigned(*it);
  // Widening before the complement makes the mask cover the upper 32 bits as well, so 4294967296
  // is refused rather than cut to 0 by the cast below.
  if (!bits || (*bits & ~std::uint64_t{all_state_flags}) != 0) {
    return fail("invalid args: `flags` must be a sum of the state flags 1 to 32");
  }
  return static_cast<unsigned>(*bits);
}

void refresh_from_window(WindowState& state, const LiveWindow& live, unsigned flags) {
  if (flags & state_maximized) state.maximized = live.maximized;
  if (flags & state_visible) state.visible = live.visible;
  if (flags & state_decorations) state.decorated = live.decorated;
  if (flags & state_fullscreen) state.fullscreen = live.fullscreen;
  // The flags above are already updated, but a maximized or minimized window keeps its earlier
  // size and position, so those of its ordinary state survive.
  if (live.maximized || live.minimized) return;
  if ((flags & state_size) && live.width > 0 && live.height > 0) {
    state.width = live.width;
    state.height = live.height;
  }
  if (flags & state_position) {
    state.x = live.x;
    state.y = live.y;
  }
}

WindowState state_from_window(const LiveWindow& live) {
  WindowState s;
  s.width = live.width;
  s.height = live.height;
  s.x = live.x;
  s.y = live.y;
  // No earlier position is known yet, so both pairs start equal and a maximized entry still has a
  // place to restore to.
  s.prev_x = live.x;
  s.prev_y = live.y;
  s.maximized = live.maximized;
  s.visible = live.visible;
  s.decorated = live.decorated;
  s.fullscreen = live.fullscreen;
  return s;
}

WindowStateStore::WindowStateStore(std::filesystem::path file) : file_(std::move(file)) {}

// This replaces the whole map, so it belongs before any window adds an entry. The disk read is
// done before the lock is taken.
void WindowStateStore::load() {
  WindowStates read = read_window_states(file_);
  std::lock_guard lock(mutex_);
  states_ = std::move(read);
}

Result<Done> WindowStateStore::save() const {
  // Writing from a copy keeps the lock from being held during disk work.
  WindowStates copy = snapshot();
  return write_window_states(file_, copy);
}

std::optional<WindowState> WindowStateStore::get(std::string_view label) const {
  std::lock_guard lock(mutex_);
  auto it = states_.find(label);
  if (it == states_.end()) return std::nullopt;
  return it->second;
}

// Both callbacks run under the lock and must not call back into the store. The first runs only
// when the label has no entry; the second always runs, even on an entry just created.
void WindowStateStore::update(std::string_view label,
                              const std::function<WindowState()>& initial,
                              const std::function<void(WindowState&)>& change) {
  std::lock_guard lock(mutex_);
  auto it = states_.find(label);
  if (it == states_.end()) it = states_.emplace(std::string(label), initial()).first;
  change(it->second);
}

WindowStates WindowStateStore::snapshot() const {
  std::lock_guard lock(mutex_);
  return states_;
}

Plugin window_state_commands(std::shared_ptr<WindowStateStore> store, WindowStateHost host) {
  Plugin p;
  p.id = "window-state";
  p.commands.emplace("filename", [store](const CallPtr& call) {
    call->resolve(Json(store->file().filename().string()));
  });
  p.commands.emplace("save_window_state", [store, host](const CallPtr& call) {
    auto flags = state_flags_arg(call->args());
    if (!flags) return call->reject(flags.error());
    // A window without an entry gets a full one whatever the flags say. The save then writes the
    // whole map, including windows that are no longer open.
    for (const auto& [label, live] : host.live_windows()) {
      store->update(
          label, [&] { return state_from_window(live); },
          [&](WindowState& state) { refresh_from_window(state, live, flags.value()); });
    }
    auto saved = store->save();
    if (!saved) return call->reject(saved.error());
    call->resolve(Json(nullptr));
  });
  p.commands.emplace("restore_state", [store, host](const CallPtr& call) {
    auto label = call->args().find("label");
    if (label == call->args().end() || !label->is_string()) {
      return call->reject("invalid args: `label` must be a string");
    }
    auto flags = state_flags_arg(call->args());
    if (!flags) return call->reject(flags.error());
    const std::string name = label->get<std::string>();
    if (!host.is_open(name)) return call->reject("no open window is labelled " + name);
    // The entry is a copy and the lock is already released, so move events raised while restoring
    // can update the store. An open window with no entry is left alone and the call still
    // resolves.
    if (auto saved = store->get(name)) host.restore(name, *saved, flags.value());
    call->resolve(Json(nullptr));
  });
  return p;
}

}  // namespace shell
