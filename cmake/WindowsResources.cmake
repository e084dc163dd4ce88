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
  # The manifest names the program's own processor: a 32-bit Windows refuses a program whose
  # manifest says amd64.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
    set(QUOVENA_MANIFEST_ARCH x86)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
    set(QUOVENA_MANIFEST_ARCH arm64)
  else()
    set(QUOVENA_MANIFEST_ARCH amd64)
  endif()
  set(QUOVENA_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${QUOVENA_RESOURCES}/quovena.manifest ${QUOVENA_MANIFEST} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${QUOVENA_RESOURCES}/quovena.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS
               ${QUOVENA_RESOURCES}/quovena.ico ${QUOVENA_MANIFEST})
endfunction()
