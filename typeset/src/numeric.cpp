// numeric.hpp is header-only; this unit checks it compiles on its own.
#include "typeset/numeric.hpp"
