# Installs the build into a scratch prefix and checks that a desktop finds
# the program: the binary, its .desktop entry (valid, its main action
# --ayudas) and the icon it names.
# Usage: cmake -DCONSTRUCCION=<build dir> -DDESTINO=<scratch dir> -P instalacion.cmake
file(REMOVE_RECURSE "${DESTINO}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${CONSTRUCCION}" --prefix "${DESTINO}"
  RESULT_VARIABLE Resultado OUTPUT_QUIET)
if(NOT Resultado EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${Resultado}")
endif()

set(Id es.velta.SudokuVelta)
set(Entrada "${DESTINO}/share/applications/${Id}.desktop")
foreach(Fichero
    "${DESTINO}/games/sudoku-velta"
    "${Entrada}"
    "${DESTINO}/share/metainfo/${Id}.metainfo.xml"
    "${DESTINO}/share/icons/hicolor/scalable/apps/${Id}.svg"
    "${DESTINO}/share/icons/hicolor/48x48/apps/${Id}.png"
    "${DESTINO}/share/icons/hicolor/256x256/apps/${Id}.png"
    "${DESTINO}/share/man/man6/sudoku-velta.6.gz"
    "${DESTINO}/share/man/es/man6/sudoku-velta.6.gz")
  if(NOT EXISTS "${Fichero}")
    message(FATAL_ERROR "not installed: ${Fichero}")
  endif()
endforeach()

file(STRINGS "${Entrada}" Lineas)
foreach(Clave "Type=Application" "Icon=${Id}" "Name=SudoKu-VELTA" "Actions=azar;"
    "[Desktop Action azar]" "Exec=sudoku-velta")
  list(FIND Lineas "${Clave}" Donde)
  if(Donde EQUAL -1)
    message(FATAL_ERROR "${Entrada} lacks ${Clave}")
  endif()
endforeach()
# The menu's own entry opens the window with the player's aids (puzzles
# with one solution); the window without aids, as it makes puzzles by
# itself (clues drawn at random), is the second action's.
list(FIND Lineas "[Desktop Action azar]" Accion)
list(SUBLIST Lineas 0 ${Accion} Principal)
list(FILTER Principal INCLUDE REGEX "^Exec=")
if(NOT Principal STREQUAL "Exec=sudoku-velta --ayudas")
  message(FATAL_ERROR "${Entrada}: the main Exec is '${Principal}', not 'sudoku-velta --ayudas'")
endif()
list(SUBLIST Lineas ${Accion} -1 DeLaAccion)
list(FILTER DeLaAccion INCLUDE REGEX "^Exec=")
if(NOT DeLaAccion STREQUAL "Exec=sudoku-velta")
  message(FATAL_ERROR "${Entrada}: the action's Exec is '${DeLaAccion}', not 'sudoku-velta'")
endif()
find_program(Validador desktop-file-validate REQUIRED)
execute_process(COMMAND "${Validador}" "${Entrada}" RESULT_VARIABLE Resultado
  OUTPUT_VARIABLE Salida ERROR_VARIABLE Salida)
if(NOT Resultado EQUAL 0 OR NOT Salida STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${Entrada}: ${Salida}")
endif()
file(REMOVE_RECURSE "${DESTINO}")
