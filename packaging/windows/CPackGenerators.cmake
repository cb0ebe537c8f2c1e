# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE): the
# installer takes the program and the licence, the portable zip also the
# read-me, which is about that copy.
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 marlquill_build_dir)
set(marlquill_components program licence)
if(CPACK_GENERATOR STREQUAL "ZIP")
  list(APPEND marlquill_components readme)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS)
foreach(component IN LISTS marlquill_components)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${marlquill_build_dir} marlquill ${component} /)
endforeach()

# Stripping writes the time into the exe's header; with the time the exe was
# linked, the installer's copy and the zip's are the same bytes, and so are
# those of every cpack run of one build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  file(TIMESTAMP ${marlquill_build_dir}/bin/marlquill.exe marlquill_linked "%s" UTC)
  if(marlquill_linked)
    set(ENV{SOURCE_DATE_EPOCH} ${marlquill_linked})
  endif()
endif()
