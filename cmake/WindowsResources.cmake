# The Windows resources of a program: its icon, version information and application manifest
# (run as the respondent, Common Controls 6).
#   quovena_windows_resources(TARGET "File description")
function(quovena_windows_resources target description)
  set(QUOVENA_RESOURCES ${CMAKE_SOURCE_DIR}/resources/windows)
  set(QUOVENA_TARGET ${target})
  set(QUOVENA_DESCRIPTION ${description})
  set(QUOVENA_FILETYPE VFT_APP)
  set(v ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  list(TRANSFORM v REPLACE "^$" "0")
  list(JOIN v "," QUOVENA_VERSION_COMMAS)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${QUOVENA_RESOURCES}/quovena.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS
               ${QUOVENA_RESOURCES}/quovena.ico ${QUOVENA_RESOURCES}/quovena.manifest)
endfunction()
