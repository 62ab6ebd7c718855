# Run by cpack on the staged tree before it is packed: every folder 0755,
# whatever the umask the package is made under (under 077 cpack makes them
# 0700, and an installed program that only root can reach).
file(GLOB_RECURSE SudokuCarpetas LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(SudokuCarpeta IN LISTS SudokuCarpetas)
  if(IS_DIRECTORY "${SudokuCarpeta}" AND NOT IS_SYMLINK "${SudokuCarpeta}")
    file(CHMOD "${SudokuCarpeta}" PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
