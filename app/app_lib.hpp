#pragma once

namespace app_lib {

// Builds the application and runs its event loop; ends the process when the
// application exits. Never returns.
[[noreturn]] void run();

}  // namespace app_lib
