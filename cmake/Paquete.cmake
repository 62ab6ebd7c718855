# The Debian package (cmake --build <dir> --target package writes
# sudoku-velta_<version>_<arch>.deb in the build folder), with the manual
# pages, copyright and changelog that Debian's policy asks of it.

# Debian wants these gzip'd without a time stamp (gzip -n), at best level.
set(SUDOKU_COMPRIMIDOS)
foreach(Par "man/sudoku-velta.6|sudoku-velta.6.gz"
            "man/es/sudoku-velta.6|es/sudoku-velta.6.gz"
            "paquete/changelog|changelog.gz")
  string(REPLACE "|" ";" Par "${Par}")
  list(GET Par 0 Origen)
  list(GET Par 1 Destino)
  set(Destino "${CMAKE_BINARY_DIR}/paquete/${Destino}")
  get_filename_component(Carpeta "${Destino}" DIRECTORY)
  add_custom_command(OUTPUT "${Destino}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${Carpeta}"
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh "${CMAKE_SOURCE_DIR}/${Origen}" "${Destino}"
    DEPENDS "${CMAKE_SOURCE_DIR}/${Origen}" VERBATIM)
  list(APPEND SUDOKU_COMPRIMIDOS "${Destino}")
endforeach()
add_custom_target(comprimidos ALL DEPENDS ${SUDOKU_COMPRIMIDOS})

install(FILES "${CMAKE_BINARY_DIR}/paquete/sudoku-velta.6.gz"
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${CMAKE_BINARY_DIR}/paquete/es/sudoku-velta.6.gz"
  DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man6)
install(FILES "${CMAKE_BINARY_DIR}/paquete/changelog.gz" paquete/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SUDOKU_EJECUTABLE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders 0755: those the install makes, and (under a umask of 077 cpack
# makes the rest 0700) every folder of the staged tree before it is packed.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/CarpetasPaquete.cmake")
set(CPACK_PACKAGE_CONTACT "SudoKu-VELTA developers <sudoku-velta@velta.es>")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: the X platform plugin, the fonts the
# window asks for (Arial's metric twin), Qt's own Spanish texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, fonts-liberation | fonts-liberation2, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Samurai Sudoku generator and board")
set(CPACK_PACKAGE_DESCRIPTION [=[SudoKu-VELTA builds Samurai Sudoku puzzles (five 9x9 grids that share their
corner blocks) or four separate ordinary Sudokus, at one of four
difficulties, and shows them on a board where they are solved by typing.

Started from the desktop menu, every puzzle has exactly one solution.

From the command line it writes books of graded puzzles as PDF and text,
with their solutions, and checks puzzles brought as text.

The board can be saved and restored, and printed as one page or kept as a
PDF file. The window is in Spanish.]=])
# The same sources give the same package, byte for byte: every time stamp
# in it comes from SOURCE_DATE_EPOCH, fixed by this script at packaging
# time; owners are root, folders 0755, files sorted (cpack's own), and the
# gzip'd pages above carry no time stamp.
set(CPACK_SUDOKU_FUENTES "${CMAKE_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/FechaPaquete.cmake")
include(CPack)
