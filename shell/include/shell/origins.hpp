// Which documents are the interface, and where the window finds it.
//
// The interface is served from the program on the custom scheme
// "quillmere", host "localhost": its origin is "quillmere://localhost".
// The development build loads it from the Vite development server on this
// machine instead (port 5173, host "localhost" or "127.0.0.1"), so changes
// to the interface show without rebuilding the program. That origin counts
// as the interface only where the context asks for the development server,
// which only the development build's context does; a release build never
// loads, navigates to or answers anything there.
//
// Only interface documents get IPC answers, and no frame may navigate
// anywhere else.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/assets.hpp"

namespace shell {

enum class InterfaceSource {
  Embedded,   // the files compiled into the program
  DevServer,  // the development server on this machine (development build)
};

inline constexpr std::string_view app_scheme = "quillmere";
inline constexpr std::string_view app_host = "localhost";
inline constexpr int dev_server_port = 5173;

// The content security policy sent with every embedded file: scripts only
// from the program, styles from it and the page's own style elements and
// attributes, pictures from it and blob: and data: addresses, and nothing
// from any other origin. The entry page carries the same policy in its head
// (tools/contentSecurityPolicy.ts, which a test holds equal to this), so the
// preview frames made from it keep to it too.
inline constexpr std::string_view app_content_security_policy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' blob: "
    "data:; font-src 'self' data:; connect-src 'self' blob: data:; media-src 'self' blob: data:; "
    "worker-src 'self' blob:; frame-src 'self' blob:; object-src 'none'; base-uri 'none'; "
    "form-action 'none'";

// "quillmere://localhost", without a trailing slash.
std::string app_origin();
// The address of an embedded file: "index.html" -> "quillmere://localhost/index.html".
std::string app_page_uri(std::string_view page);
// The same page on the development server: "http://localhost:5173/index.html".
std::string dev_server_page_uri(std::string_view page);
// The address the window's web view is given for `page`.
std::string interface_page_uri(InterfaceSource source, std::string_view page);

// Whether `uri` lies in the app's origin: scheme "quillmere", host
// "localhost", no port and no user information. Compared exactly, after
// the address has been parsed.
bool is_app_uri(std::string_view uri);
// Whether `uri` lies on the development server: scheme "http", host
// "localhost" or "127.0.0.1", port 5173, no user information.
bool is_dev_server_uri(std::string_view uri);
// Whether a document at `uri` is the interface: the app's origin, and the
// development server where `source` says so.
bool is_interface_uri(std::string_view uri, InterfaceSource source);

// Whether a call over the binary transport is answered: the window shows
// an interface page, and the request comes from an interface document.
// WebKit sends no Origin header for requests within the custom scheme, so
// the Referer (which a document can leave out but cannot set to another
// origin) names the caller; an Origin header, when there is one, must be
// an interface origin. Each argument may be null when absent.
bool binary_request_allowed(const char* page_uri,
                            const char* origin,
                            const char* referer,
                            InterfaceSource source);
// What a binary-transport answer says in Access-Control-Allow-Origin: the
// caller's origin when it is the development server's (a page there calls
// the app's scheme across origins), else nothing.
std::optional<std::string> cross_origin_caller(const char* origin, InterfaceSource source);

// Whether a frame may navigate to `uri`: interface addresses, the empty
// documents a frame starts with ("about:blank", "about:srcdoc") and blob
// addresses an interface document made.
bool navigation_allowed(std::string_view uri, InterfaceSource source);

// What the custom scheme serves for `uri`: the embedded file its path
// names (percent-decoded, with the lookup's fallbacks), or nothing when the
// address is outside the app's origin or no file answers it.
std::optional<assets::Served> serve_app_uri(std::span<const assets::Entry> table,
                                            std::string_view uri);

// The script the development build's pages start with: the interface
// sends its binary calls to its own origin's IPC path, which on the
// development server is no address of ours, so those calls are sent to the
// app's scheme instead. Empty for the embedded interface.
std::string dev_server_fetch_script(InterfaceSource source);

}  // namespace shell
