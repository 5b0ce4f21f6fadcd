// The context each kind of build makes: this file is compiled once as the
// release build and once as the development build would compile it.
#include <gtest/gtest.h>

#include <shell/application.hpp>

#include "config.hpp"

namespace app_lib {
namespace {

using shell::InterfaceSource;

const char* const dev_addresses[] = {"http://localhost:5173/index.html", "http://127.0.0.1:5173/",
                                     "blob:http://localhost:5173/1a2b"};

#if QUILL_DEV_SERVER

TEST(DevelopmentBuild, TheWindowAsksForThePageOnTheDevelopmentServer) {
  const shell::Context context = build_context();
  ASSERT_EQ(context.windows.size(), 1U);
  EXPECT_EQ(shell::start_uri(context, context.windows.front()), "http://localhost:5173/index.html");
  EXPECT_EQ(context.interface_source, InterfaceSource::DevServer);
  for (const char* uri : dev_addresses) {
    SCOPED_TRACE(uri);
    EXPECT_TRUE(shell::navigation_allowed(uri, context.interface_source));
  }
  // The embedded origin stays the interface's too (the binary transport
  // lives there).
  EXPECT_TRUE(shell::is_interface_uri("quillmere://localhost/", context.interface_source));
}

#else

TEST(ReleaseBuild, TheWindowNeverAsksForTheDevelopmentServer) {
  const shell::Context context = build_context();
  ASSERT_EQ(context.windows.size(), 1U);
  EXPECT_EQ(shell::start_uri(context, context.windows.front()), "quillmere://localhost/index.html");
  EXPECT_EQ(context.interface_source, InterfaceSource::Embedded);
  EXPECT_EQ(shell::dev_server_fetch_script(context.interface_source), "");
  for (const char* uri : dev_addresses) {
    SCOPED_TRACE(uri);
    EXPECT_FALSE(shell::navigation_allowed(uri, context.interface_source));
    EXPECT_FALSE(shell::is_interface_uri(uri, context.interface_source));
  }
  EXPECT_FALSE(shell::binary_request_allowed("http://localhost:5173/", "http://localhost:5173",
                                             "http://localhost:5173/", context.interface_source));
}

#endif

}  // namespace
}  // namespace app_lib
