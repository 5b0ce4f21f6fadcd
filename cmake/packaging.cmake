# Packaging: the five icon files of the package, made at build time from one
# source picture (the interface's own SVG icon; no picture is committed in
# binary form), and what `make install` adds beside the program so that it
# shows in the desktop's application list: a desktop entry and the icon in
# the hicolor theme at 32, 128 and 256 pixels.
set(QUILL_APP_ID com.vantorel.quillmere)
set(QUILL_ICON_SOURCE ${PROJECT_SOURCE_DIR}/public/favicon.svg)
set(QUILL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

foreach(tool rsvg-convert icotool png2icns)
  string(MAKE_C_IDENTIFIER "QUILL_${tool}" var)
  find_program(${var} ${tool})
  if(NOT ${var})
    message(FATAL_ERROR "${tool} is missing, so the icons cannot be made. "
      "Install the packaging tools with scripts/setup.sh")
  endif()
endforeach()

# icons/32x32.png, icons/128x128.png and icons/128x128@2x.png (256 pixels).
set(QUILL_ICON_PNGS)
foreach(size 32 128 256)
  if(size EQUAL 256)
    set(name 128x128@2x.png)
  else()
    set(name ${size}x${size}.png)
  endif()
  add_custom_command(OUTPUT ${QUILL_ICON_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILL_ICON_DIR}
    COMMAND ${QUILL_rsvg_convert} --width ${size} --height ${size}
      --output ${QUILL_ICON_DIR}/${name} ${QUILL_ICON_SOURCE}
    DEPENDS ${QUILL_ICON_SOURCE}
    COMMENT "Drawing the ${size}-pixel icon"
    VERBATIM)
  list(APPEND QUILL_ICON_PNGS ${QUILL_ICON_DIR}/${name})
endforeach()

add_custom_command(OUTPUT ${QUILL_ICON_DIR}/icon.ico
  COMMAND ${QUILL_icotool} --create --output ${QUILL_ICON_DIR}/icon.ico
    ${QUILL_ICON_DIR}/32x32.png ${QUILL_ICON_DIR}/128x128.png
    --raw=${QUILL_ICON_DIR}/128x128@2x.png
  DEPENDS ${QUILL_ICON_PNGS}
  COMMENT "Packing icon.ico"
  VERBATIM)
add_custom_command(OUTPUT ${QUILL_ICON_DIR}/icon.icns
  COMMAND ${QUILL_png2icns} ${QUILL_ICON_DIR}/icon.icns ${QUILL_ICON_PNGS} > /dev/null
  DEPENDS ${QUILL_ICON_PNGS}
  COMMENT "Packing icon.icns")
add_custom_target(icons ALL
  DEPENDS ${QUILL_ICON_PNGS} ${QUILL_ICON_DIR}/icon.ico ${QUILL_ICON_DIR}/icon.icns)

# The hicolor theme's folders by size, named after the application id.
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${QUILL_ICON_DIR}/32x32.png DESTINATION ${hicolor}/32x32/apps
  RENAME ${QUILL_APP_ID}.png)
install(FILES ${QUILL_ICON_DIR}/128x128.png DESTINATION ${hicolor}/128x128/apps
  RENAME ${QUILL_APP_ID}.png)
install(FILES ${QUILL_ICON_DIR}/128x128@2x.png DESTINATION ${hicolor}/256x256/apps
  RENAME ${QUILL_APP_ID}.png)

# The desktop entry starts the program by its installed path, which is
# known only when installing (`cmake --install --prefix` may change it).
set(entry ${CMAKE_BINARY_DIR}/packaging/${QUILL_APP_ID}.desktop)
install(CODE "
  set(exec \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quillmere\")
  configure_file(\"${PROJECT_SOURCE_DIR}/app/packaging/${QUILL_APP_ID}.desktop.in\"
    \"${entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
    TYPE FILE FILES \"${entry}\")
")
