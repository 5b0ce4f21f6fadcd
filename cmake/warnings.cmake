# Warnings every native target builds with. -Wconversion and friends catch
# the float/int slips that page geometry is full of; -Wold-style-cast keeps
# casts greppable. C libraries come in through pkg-config IMPORTED_TARGETs,
# which use -isystem, so their headers do not trip these.
add_library(quill_warnings INTERFACE)
target_compile_options(quill_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
    -Wshadow -Wold-style-cast -Wdouble-promotion>
  # Results must not depend on whether the compiler fuses multiply-adds.
  -ffp-contract=off)
if(QUILL_WERROR)
  target_compile_options(quill_warnings INTERFACE -Werror)
endif()
