# Installing: the two programs, the picture module under lib/tarvo (where tarvo-convert
# looks once it is not beside it), the menu entry, its icon and the manual pages, and the
# Debian package that carries them. Included from the top, after the programs; the files
# it installs are in packaging/.
set(TARVO_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
include(GNUInstallDirs)

install(TARGETS tarvo tarvo-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# lib/tarvo and not the multiarch folder: tarvo-convert finds it by this fixed path.
install(TARGETS tarvo_picture_module LIBRARY DESTINATION lib/tarvo)
install(FILES ${TARVO_PACKAGING}/tarvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVO_PACKAGING}/tarvo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_pages)
  foreach(page "tarvo|Amstrad CPC sprite editor"
               "tarvo-convert|convert TARVO's sprite files without a display")
    string(REPLACE "|" ";" page "${page}")
    list(GET page 0 program)
    list(GET page 1 summary)
    set(out ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(OUTPUT ${out}
      COMMAND bash ${TARVO_PACKAGING}/man_page.sh $<TARGET_FILE:${program}> ${summary} ${out}
      DEPENDS ${program} ${TARVO_PACKAGING}/man_page.sh
      COMMENT "Manual page of ${program}" VERBATIM)
    list(APPEND man_pages ${out})
  endforeach()
  add_custom_target(tarvo_man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no manual pages are made or installed")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvo)
set(CPACK_PACKAGE_VENDOR "TARVO")
set(CPACK_PACKAGE_CONTACT "TARVO developers <tarvo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Amstrad CPC sprite, block, map and palette editor")
# One string: a list would reach the control file with its semicolons. CPack puts the
# summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Draws sprites in the Amstrad CPC's screen modes, gathers
them in banks, blocks and maps, edits palettes and imports pictures, and writes them as
data for the CPC's assemblers and compilers. tarvo-convert does the same conversions
without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt names its platform plugins only as a recommendation; without them no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Pictures in the rarer formats, and Qt's own buttons in Spanish.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
