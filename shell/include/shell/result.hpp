// The shell reports failures the same way as the engine: a value or one
// message text.
#pragma once

#include <typeset/result.hpp>

namespace shell {

using typeset::Done;
using typeset::fail;
using typeset::Failure;
using typeset::Result;

}  // namespace shell
