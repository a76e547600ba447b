# What `cmake --install` puts where, and the Debian package made from it (tools/package.sh).
include(GNUInstallDirs)
set(TIRA_APP_ID io.github.tirachinas.Tirachinas)

install(TARGETS tirachinas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for ../share/tirachinas from its own folder (paths.cpp).
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tirachinas
        PATTERN "pictures/test" EXCLUDE)

configure_file(dist/tirachinas.desktop.in ${CMAKE_BINARY_DIR}/dist/${TIRA_APP_ID}.desktop @ONLY)
configure_file(dist/tirachinas.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${TIRA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TIRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TIRA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the scalable picture, and PNGs rasterised from it at build time.
add_executable(tira_svg2png tools/icon/svg2png.cpp)
target_link_libraries(tira_svg2png PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(TIRA_ICON_PNGS)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/dist/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND tira_svg2png ${CMAKE_SOURCE_DIR}/dist/tirachinas.svg ${size} ${png}
                     DEPENDS tira_svg2png ${CMAKE_SOURCE_DIR}/dist/tirachinas.svg VERBATIM)
  list(APPEND TIRA_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TIRA_APP_ID}.png)
endforeach()
add_custom_target(tira_icons ALL DEPENDS ${TIRA_ICON_PNGS})
install(FILES dist/tirachinas.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TIRA_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tirachinas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tirachinas developers <tirachinas@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slingshot physics game: launch birds into block structures")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Drag a bird back on the slingshot, launch it into structures of wood, stone and\n ice, clear every enemy, earn stars and coins and open new maps.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tirachinas/tirachinas")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only the game goes in the package, not the build tools.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.26), libsdl2-image-2.0-0 (>= 2.6), libsdl2-ttf-2.0-0 (>= 2.20), libsdl2-mixer-2.0-0 (>= 2.6), libbox2d2 (>= 2.4), fonts-dejavu-core, libstdc++6 (>= 12), libc6 (>= 2.34)")
include(CPack)
