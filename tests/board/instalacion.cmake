# Installs the build into a scratch prefix and checks that a desktop finds
# the program: the binary, its .desktop entry and the icon it names.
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
foreach(Clave "Type=Application" "Exec=sudoku-velta" "Icon=${Id}" "Name=SudoKu-VELTA"
    "Actions=unica;" "Exec=sudoku-velta --unica")
  list(FIND Lineas "${Clave}" Donde)
  if(Donde EQUAL -1)
    message(FATAL_ERROR "${Entrada} lacks ${Clave}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DESTINO}")
