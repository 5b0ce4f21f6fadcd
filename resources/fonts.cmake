# The print faces: TrueType files from the npm packages of resources/print-fonts
# (installed by scripts/setup.sh), copied at build time into
# ${QUILL_RESOURCE_BUILD_DIR}/print/fonts under the names the engine looks
# for, "{family}-{400|700}-{normal|italic}.ttf", with each family's licence
# text in print/fonts/licenses/{family}.txt. No font binary is kept in the
# repository.
#
# This file is also the build step's copy script: run with -P it copies one
# file and stops the build with a clear message when the source is missing,
# because a missing face must never become a silent fallback in a printed book.

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT EXISTS "${SRC}")
    message(FATAL_ERROR
      "print font missing: ${SRC}\n"
      "Install the print font packages with scripts/setup.sh "
      "(npm ci --prefix resources/print-fonts).")
  endif()
  # A fresh build tree has no fonts folder yet; COPY_FILE does not make it.
  get_filename_component(dst_dir "${DST}" DIRECTORY)
  file(MAKE_DIRECTORY "${dst_dir}")
  file(COPY_FILE "${SRC}" "${DST}" ONLY_IF_DIFFERENT)
  return()
endif()

set(PRINT_FONTS_PROJECT ${CMAKE_CURRENT_SOURCE_DIR}/print-fonts)
set(PRINT_FONTS_PACKAGES ${PRINT_FONTS_PROJECT}/node_modules/@expo-google-fonts)
set(PRINT_FONTS_OUT ${QUILL_RESOURCE_BUILD_DIR}/print/fonts)

# family in the file name | npm package | file stem in the package | italics used
# Cinzel and Oswald have no italics; Chakra Petch has them but the book does
# not use them, so those faces are simply absent.
set(PRINT_FONT_FAMILIES
  "eb-garamond|eb-garamond|EBGaramond|1"
  "inter|inter|Inter|1"
  "cinzel|cinzel|Cinzel|0"
  "oswald|oswald|Oswald|0"
  "chakra-petch|chakra-petch|ChakraPetch|0"
  "crimson-pro|crimson-pro|CrimsonPro|1"
  "literata|literata|Literata|1"
  "libre-baskerville|libre-baskerville|LibreBaskerville|1")

set(PRINT_FONT_OUTPUTS)
set(PRINT_FONTS_MISSING)

function(print_font_copy src dst)
  # The package files are not dependencies themselves: ninja would stop with
  # its own terse message when one is missing. The lockfile fixes their
  # contents, so a copy is redone whenever it changes, and the copy step
  # itself explains a missing file.
  set(deps ${PRINT_FONTS_PROJECT}/package-lock.json ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  if(NOT EXISTS ${src})
    set(PRINT_FONTS_MISSING ${PRINT_FONTS_MISSING} ${src} PARENT_SCOPE)
  endif()
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -DSRC=${src} -DDST=${dst} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${deps}
    COMMENT "Print font ${dst}"
    VERBATIM)
  set(PRINT_FONT_OUTPUTS ${PRINT_FONT_OUTPUTS} ${dst} PARENT_SCOPE)
endfunction()

foreach(row IN LISTS PRINT_FONT_FAMILIES)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 family)
  list(GET fields 1 package)
  list(GET fields 2 stem)
  list(GET fields 3 italics)
  set(dir ${PRINT_FONTS_PACKAGES}/${package})
  foreach(weight IN ITEMS 400 700)
    if(weight EQUAL 400)
      set(face ${weight}Regular)
    else()
      set(face ${weight}Bold)
    endif()
    print_font_copy(${dir}/${face}/${stem}_${face}.ttf
                    ${PRINT_FONTS_OUT}/${family}-${weight}-normal.ttf)
    if(italics)
      print_font_copy(${dir}/${face}_Italic/${stem}_${face}_Italic.ttf
                      ${PRINT_FONTS_OUT}/${family}-${weight}-italic.ttf)
    endif()
  endforeach()
  print_font_copy(${dir}/LICENSE_FONT ${PRINT_FONTS_OUT}/licenses/${family}.txt)
endforeach()

if(PRINT_FONTS_MISSING)
  list(GET PRINT_FONTS_MISSING 0 first_missing)
  message(WARNING "print fonts are not installed (first missing: ${first_missing}); "
    "the build will fail until scripts/setup.sh has installed resources/print-fonts.")
endif()

add_custom_target(print_fonts ALL DEPENDS ${PRINT_FONT_OUTPUTS})

# The engine's tests read the faces and ornaments from the build tree, so
# building any test binary on its own brings them along.
foreach(m IN ITEMS font punctuation linebreak layout flow raster pdf book)
  if(TARGET typeset_${m}_test)
    add_dependencies(typeset_${m}_test print_fonts print_ornaments)
  endif()
endforeach()
