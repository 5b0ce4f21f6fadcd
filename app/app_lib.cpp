#include "app_lib.hpp"

#include <cstdlib>

namespace app_lib {

[[noreturn]] void run() { std::exit(0); }

}  // namespace app_lib
