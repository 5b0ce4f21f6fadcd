// WebDriver automation, compiled in only for test builds.
//
// A test build started with the single option "--automation" (WebDriver
// passes it through its capabilities) allows WebKit's automation session.
// The window is then made when the session asks for its browsing context,
// since WebKit lets automation drive only web views made for it; it loads
// the embedded interface as usual. Without the option, and in every other
// build, the program takes no options and behaves as always.
#pragma once

namespace shell {

class App;

namespace automation {

// Allows automation on the app's web context when this is a test build
// started for it. Returns whether windows must wait for the session.
bool setup(App& app);

}  // namespace automation
}  // namespace shell
