/*
 * Checks how the per-user folders and the resource folder are found, and how the path and shell
 * plug-ins answer the page. Environment variables come from a map and the resource trees from a
 * temporary folder, so the folder results do not depend on the user's own settings. The folders
 * computed by app_folders are also fed to the path plug-in, whose commands run through a
 * Dispatcher built with the application's own list of allowed commands. The address pattern is
 * tested first by itself and then through the shell plug-in.
 */
#include "shell/folders.hpp"

#include <gtest/gtest.h>

#include <map>

#include "shell/dispatcher.hpp"
#include "shell/plugins.hpp"
#include "test_support.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::make_call;
using testing::TempDir;

// The returned lookup owns the map, so it may outlive the caller's arguments. A name not in the
// map counts as unset, HOME included: the password database is not asked, unlike in
// process_environment(). std::less<> lets find() take the string_view as it is.
EnvLookup env_of(std::map<std::string, std::string, std::less<>> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(Folders, FollowTheXdgVariablesElseTheHomeDefaults) {
  // Only the config variable is absolute and so used; data and cache fall back to .local/share and
  // .cache under /home/ann.
  auto f = app_folders(env_of({{"HOME", "/home/ann"},
                               {"XDG_CONFIG_HOME", "/cfg"},
                               {"XDG_DATA_HOME", ""},              // empty: ignored
                               {"XDG_CACHE_HOME", "relative"}}));  // relative: ignored
  ASSERT_TRUE(f) << f.error();
  EXPECT_EQ(f.value().config, "/cfg/com.vantorel.quillmere");
  EXPECT_EQ(f.value().data, "/home/ann/.local/share/com.vantorel.quillmere");
  EXPECT_EQ(f.value().local_data, f.value().data);
  EXPECT_EQ(f.value().cache, "/home/ann/.cache/com.vantorel.quillmere");
  EXPECT_EQ(f.value().log, "/home/ann/.local/share/com.vantorel.quillmere/logs");
  EXPECT_EQ(log_file_path(f.value()),
            "/home/ann/.local/share/com.vantorel.quillmere/logs/Quillmere.log");
  EXPECT_EQ(window_state_path(f.value()), "/cfg/com.vantorel.quillmere/.window-state.json");

  // With all three variables set, HOME is not needed.
  auto all_xdg = app_folders(
      env_of({{"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CACHE_HOME", "/k"}}));
  ASSERT_TRUE(all_xdg);
  EXPECT_EQ(all_xdg.value().log, "/d/com.vantorel.quillmere/logs");

  // The config folder resolves, but data has neither a variable nor a home folder to fall back on,
  // so the whole result is a failure and not a partly filled set.
  EXPECT_FALSE(app_folders(env_of({{"XDG_CONFIG_HOME", "/c"}})));
}

TEST(Folders, TheResourceDirectoryIsBesideTheProgramOrUnderItsPrefix) {
  TempDir t;
  fs::create_directories(t / "build/resources/print");
  // Adjacent literals join at compile time, so the tree follows the configured folders; with
  // lib/quillmere it is prefix/lib/quillmere/resources/print.
  fs::create_directories(t / ("prefix/" QUILL_RESOURCE_INSTALL_DIR "/resources/print"));
  fs::create_directories(t / "elsewhere/bin");

  // The program file itself is never created: only the folders around its path are examined.
  auto build = resource_dir_for(t / "build/quillmere");
  ASSERT_TRUE(build) << build.error();
  EXPECT_EQ(build.value(), t / "build");

  // Nothing lies beside the program here, so the search climbs once per name in the bin folder
  // setting. With "bin" it goes from prefix/bin to prefix, then down into the resource folder.
  auto installed = resource_dir_for(t / ("prefix/" QUILL_INSTALL_BINDIR "/quillmere"));
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(installed.value(), t / ("prefix/" QUILL_RESOURCE_INSTALL_DIR));

  // This tree has a bin folder but no resources in either place.
  auto none = resource_dir_for(t / "elsewhere/bin/quillmere");
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().find("resources/print"), std::string::npos);
}

TEST(PathPlugin, ResolvesTheNamedFoldersAndJoins) {
  PathPluginFolders folders;
  folders.app = app_folders(env_of({{"HOME", "/home/ann"}})).value();
  folders.resource = fs::path("/opt/q/lib/quillmere");
  folders.temp = "/tmp";
  Dispatcher d(app_capability().allowed);
  d.add_plugin(path_plugin(folders));
  struct Case {
    Json args;
    std::string result;  // or the rejection
    bool ok;
  };
  const Case cases[] = {
      {{{"directory", "resource"}}, "/opt/q/lib/quillmere", true},
      {{{"directory", "temp"}}, "/tmp", true},
      {{{"directory", "log"}}, "/home/ann/.local/share/com.vantorel.quillmere/logs", true},
      {{{"directory", "appConfig"}}, "/home/ann/.config/com.vantorel.quillmere", true},
      {{{"directory", "appData"}}, "/home/ann/.local/share/com.vantorel.quillmere", true},
      {{{"directory", "appLocalData"}}, "/home/ann/.local/share/com.vantorel.quillmere", true},
      {{{"directory", "appCache"}}, "/home/ann/.cache/com.vantorel.quillmere", true},
      {{{"directory", "home"}}, "/home/ann", true},
      {{{"directory", "Desktop"}}, "unknown directory: Desktop", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.dump());
    auto call = make_call("plugin:path|resolve_directory", c.args);
    d.dispatch(call);
    auto answer = call->wait();
    EXPECT_EQ(answer.ok, c.ok);
    // A case's `result` is the folder when it should succeed and the exact error text when it
    // should not.
    EXPECT_EQ(c.ok ? std::get<Json>(answer.value).get<std::string>() : answer.error, c.result);
  }
  auto join =
      make_call("plugin:path|join", {{"paths", {"/tmp/quillmere-print-1", "images", "a.png"}}});
  d.dispatch(join);
  EXPECT_EQ(std::get<Json>(join->wait().value), Json("/tmp/quillmere-print-1/images/a.png"));

  // `resource` holds a result, so a failed lookup can be stored and its message handed on
  // unchanged when that folder is asked for.
  PathPluginFolders missing = folders;
  missing.resource = fail("cannot find the resource folder");
  EXPECT_EQ(resolve_directory(missing, "resource").error(), "cannot find the resource folder");
}

// After the host only the end of the address or a slash is admitted: a further dot, an @ or a port
// is refused. The scheme must be lower case, and a space or line break is refused even in the
// path.
TEST(ShellOpen, AdmitsOnlyHttpsAddressesOnTheMakersHost) {
  const std::regex scope(shell_open_pattern("www.vantorel.com"));
  const std::pair<const char*, bool> cases[] = {
      {"https://www.vantorel.com", true},
      {"https://www.vantorel.com/", true},
      {"https://www.vantorel.com/quillmere/help?x=1#top", true},
      {"http://www.vantorel.com/", false},
      {"HTTPS://www.vantorel.com/", false},
      {"https://www.vantorel.com.evil.example/", false},
      {"https://wwwXvantorel.com/", false},  // the dots are literal
      {"https://www.vantorel.com@evil.example/", false},
      {"https://www.vantorel.com:8443/", false},
      {"https://www.vantorel.com/a b", false},
      {"https://www.vantorel.com/\n", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (auto [address, ok] : cases) EXPECT_EQ(shell_open_allowed(scope, address), ok) << address;

  // The same pattern, now through the command: the refusal repeats the address it was given.
  Dispatcher d(app_capability().allowed);
  d.add_plugin(shell_plugin(shell_open_pattern("www.vantorel.com")));
  auto call = make_call("plugin:shell|open", {{"path", "file:///etc/passwd"}});
  d.dispatch(call);
  EXPECT_EQ(call->wait().error, "not allowed to open file:///etc/passwd");
}

}  // namespace
}  // namespace shell
