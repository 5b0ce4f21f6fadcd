// Which documents count as the interface, in the release build (the
// embedded files only) and in the development build (the development
// server too).
#include "shell/origins.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

constexpr auto embedded = InterfaceSource::Embedded;
constexpr auto dev = InterfaceSource::DevServer;

TEST(Origins, OnlyInterfaceOriginsAndEmptyFrameDocumentsAreAllowed) {
  struct Case {
    const char* uri;
    bool app;        // IPC answered for a top document here (release)
    bool navigable;  // a frame may go here (release)
    bool dev_app;    // the same in the development build
    bool dev_navigable;
  };
  const Case cases[] = {
      {"quillmere://localhost/index.html", true, true, true, true},
      {"quillmere://localhost/", true, true, true, true},
      {"quillmere://localhost", true, true, true, true},
      {"quillmere://localhost/assets/x.js?v=1#top", true, true, true, true},
      // Another host, port or user information is another origin.
      {"quillmere://LOCALHOST/index.html", false, false, false, false},
      {"quillmere://localhost.example.com/", false, false, false, false},
      {"quillmere://localhost:80/", false, false, false, false},
      {"quillmere://user@localhost/", false, false, false, false},
      {"quillmere://localhost@example.com/", false, false, false, false},
      {"quillmere:/localhost/index.html", false, false, false, false},
      {"https://localhost/index.html", false, false, false, false},
      {"http://quillmere/", false, false, false, false},
      {"file:///etc/passwd", false, false, false, false},
      {"data:text/html,<script>1</script>", false, false, false, false},
      {"javascript:alert(1)", false, false, false, false},
      {"", false, false, false, false},
      // The development server: only in the development build, and only
      // plain http on this machine at port 5173.
      {"http://localhost:5173/", false, false, true, true},
      {"http://localhost:5173/src/main.tsx?t=1", false, false, true, true},
      {"http://127.0.0.1:5173/index.html", false, false, true, true},
      {"http://localhost:5174/", false, false, false, false},
      {"http://localhost/", false, false, false, false},
      {"https://localhost:5173/", false, false, false, false},
      {"ws://localhost:5173/", false, false, false, false},
      {"http://[::1]:5173/", false, false, false, false},
      {"http://127.0.0.2:5173/", false, false, false, false},
      {"http://user@localhost:5173/", false, false, false, false},
      {"http://localhost:5173@example.com/", false, false, false, false},
      {"http://example.com:5173/", false, false, false, false},
      // The empty documents frames begin with, and the page's own blobs.
      {"about:blank", false, true, false, true},
      {"about:srcdoc", false, true, false, true},
      {"blob:quillmere://localhost/3f1c0c6e-8d2a-4d4f-9a57-0d1f3c0b9e11", false, true, false, true},
      {"blob:http://localhost:5173/3f1c0c6e", false, false, false, true},
      {"blob:https://example.com/3f1c0c6e", false, false, false, false},
      {"about:config", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(is_interface_uri(c.uri, embedded), c.app);
    EXPECT_EQ(navigation_allowed(c.uri, embedded), c.navigable);
    EXPECT_EQ(is_interface_uri(c.uri, dev), c.dev_app);
    EXPECT_EQ(navigation_allowed(c.uri, dev), c.dev_navigable);
  }
}

TEST(Origins, PagesAreAddressedWhereTheBuildLoadsThem) {
  EXPECT_EQ(app_origin(), "quillmere://localhost");
  EXPECT_EQ(interface_page_uri(embedded, "index.html"), "quillmere://localhost/index.html");
  EXPECT_EQ(interface_page_uri(embedded, "/index.html"), "quillmere://localhost/index.html");
  EXPECT_EQ(interface_page_uri(dev, "index.html"), "http://localhost:5173/index.html");
  EXPECT_TRUE(is_app_uri(app_page_uri("index.html")));
  EXPECT_TRUE(is_dev_server_uri(dev_server_page_uri("index.html")));
}

TEST(Origins, BinaryCallsAreAnsweredOnlyForInterfaceDocumentsInAnInterfacePage) {
  const char* page = "quillmere://localhost/index.html";
  const char* dev_page = "http://localhost:5173/";
  struct Case {
    const char* name;
    const char* page;
    const char* origin;
    const char* referer;
    bool allowed;      // release build
    bool dev_allowed;  // development build
  };
  const Case cases[] = {
      {"the interface itself", page, nullptr, page, true, true},
      {"with the app's Origin", page, "quillmere://localhost", "quillmere://localhost/x", true,
       true},
      {"no referer", page, nullptr, nullptr, false, false},
      {"a foreign frame", page, "https://example.com", "https://example.com/a", false, false},
      {"a foreign referer", page, nullptr, "https://example.com/a", false, false},
      {"an opaque origin", page, "null", page, false, false},
      {"the window shows no app page", "about:blank", nullptr, page, false, false},
      {"no page at all", nullptr, nullptr, page, false, false},
      {"the development server's page", dev_page, "http://localhost:5173", dev_page, false, true},
      {"the development server by address", "http://127.0.0.1:5173/", "http://127.0.0.1:5173",
       "http://127.0.0.1:5173/", false, true},
      {"another port's origin", dev_page, "http://localhost:5174", dev_page, false, false},
      {"an origin with a path", dev_page, "http://localhost:5173/", dev_page, false, false},
      {"another port's referer", dev_page, "http://localhost:5173", "http://localhost:8080/", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(binary_request_allowed(c.page, c.origin, c.referer, embedded), c.allowed);
    EXPECT_EQ(binary_request_allowed(c.page, c.origin, c.referer, dev), c.dev_allowed);
  }
}

TEST(Origins, OnlyTheDevelopmentServerIsACrossOriginCaller) {
  EXPECT_EQ(cross_origin_caller("http://localhost:5173", dev), "http://localhost:5173");
  EXPECT_EQ(cross_origin_caller("http://127.0.0.1:5173", dev), "http://127.0.0.1:5173");
  for (const char* origin : {"http://localhost:5173", "quillmere://localhost", "null"}) {
    SCOPED_TRACE(origin);
    EXPECT_EQ(cross_origin_caller(origin, embedded), std::nullopt);
  }
  for (const char* origin : {"quillmere://localhost", "http://localhost:5174", "null", ""}) {
    SCOPED_TRACE(origin);
    EXPECT_EQ(cross_origin_caller(origin, dev), std::nullopt);
  }
  EXPECT_EQ(cross_origin_caller(nullptr, dev), std::nullopt);
}

}  // namespace
}  // namespace shell
