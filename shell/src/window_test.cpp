// The rules of what the web view may show and how the custom scheme
// answers, and how a saved window state is brought back.
#include "shell/window.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

// The scheme answers from the embedded table (here the test fixture's).
TEST(WindowScheme, AddressesArePercentDecodedOnceAndLookedUp) {
  struct Case {
    const char* uri;
    const char* key;  // nullptr: nothing is served
  };
  const Case cases[] = {
      {"quillmere://localhost/", "/index.html"},
      {"quillmere://localhost", "/index.html"},
      {"quillmere://localhost/index.html", "/index.html"},
      {"quillmere://localhost/a%20b.txt", "/a b.txt"},
      {"quillmere://localhost/about?lang=en#intro", "/about.html"},
      {"quillmere://localhost/guide", "/guide/index.html"},
      {"quillmere://localhost/no/such/file", "/index.html"},
      // Decoded once only: "%2520" is the text "%20", which names no file.
      {"quillmere://localhost/a%2520b.txt", "/index.html"},
      // A NUL byte or a broken escape serves nothing.
      {"quillmere://localhost/index.html%00.txt", nullptr},
      {"quillmere://localhost/a%2", nullptr},
      // Outside the origin nothing is served.
      {"quillmere://example.com/index.html", nullptr},
      {"quillmere://localhost:8080/index.html", nullptr},
      {"https://localhost/index.html", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    auto served = serve_app_uri(assets::embedded(), c.uri);
    if (c.key == nullptr) {
      EXPECT_FALSE(served);
    } else {
      ASSERT_TRUE(served);
      EXPECT_EQ(served->key, c.key);
    }
  }
}

TEST(WindowRestore, SizeAndFlagsComeBackAndThePositionOnlyOnAPresentMonitor) {
  const std::vector<Rect> one_monitor = {{0, 0, 1920, 1080}};
  const std::vector<Rect> hidpi = {{0, 0, 3840, 2160}};
  const std::vector<Rect> two_monitors = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};

  WindowState normal{.width = 1400, .height = 900, .x = 100, .y = 50, .prev_x = 10, .prev_y = 20};
  WindowState maximised = normal;
  maximised.maximized = true;
  maximised.x = 0;
  maximised.y = 0;
  maximised.prev_x = 300;
  maximised.prev_y = 200;
  WindowState on_second = normal;
  on_second.x = 2500;
  on_second.y = 100;
  WindowState flags = normal;
  flags.fullscreen = true;
  flags.decorated = false;
  WindowState left_of_origin = normal;
  left_of_origin.x = -3;
  left_of_origin.y = 0;

  struct Case {
    const char* name;
    WindowState state;
    std::vector<Rect> monitors;
    int scale;
    RestorePlan expected;
  };
  const Case cases[] = {
      {"on the monitor",
       normal,
       one_monitor,
       1,
       {1400, 900, Position{100, 50}, false, false, true, true}},
      {"maximised: the place before maximising",
       maximised,
       one_monitor,
       1,
       {1400, 900, Position{300, 200}, true, false, true, true}},
      {"on a monitor no longer attached",
       on_second,
       one_monitor,
       1,
       {1400, 900, std::nullopt, false, false, true, true}},
      {"on the second monitor",
       on_second,
       two_monitors,
       1,
       {1400, 900, Position{2500, 100}, false, false, true, true}},
      {"flags", flags, one_monitor, 1, {1400, 900, Position{100, 50}, false, true, false, true}},
      // Physical pixels in the file, logical ones for GTK.
      {"scale 2", normal, hidpi, 2, {700, 450, Position{50, 25}, false, false, true, true}},
      {"scale 2, left of the origin",
       left_of_origin,
       hidpi,
       2,
       {700, 450, Position{-2, 0}, false, false, true, true}},
      {"no monitors known", normal, {}, 1, {1400, 900, std::nullopt, false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestorePlan plan = plan_restore(c.state, c.monitors, c.scale);
    EXPECT_EQ(plan.width, c.expected.width);
    EXPECT_EQ(plan.height, c.expected.height);
    EXPECT_EQ(plan.position, c.expected.position);
    EXPECT_EQ(plan.maximized, c.expected.maximized);
    EXPECT_EQ(plan.fullscreen, c.expected.fullscreen);
    EXPECT_EQ(plan.decorated, c.expected.decorated);
    EXPECT_EQ(plan.visible, c.expected.visible);
  }
}

}  // namespace
}  // namespace shell
