# The generators embed_files and embed_texts run while the program is built. In a native build
# they are targets of this build; in a cross build they are built for the build machine by a
# build of their own, or taken from QUOVENA_HOST_TOOLS (a folder that holds both).
set(QUOVENA_HOST_TOOLS "" CACHE PATH "Folder with embed_files and embed_texts built for the build machine (cross builds)")

if(NOT CMAKE_CROSSCOMPILING)
  add_executable(embed_files ${CMAKE_SOURCE_DIR}/tools/embed_files.cpp)
  add_executable(embed_texts ${CMAKE_SOURCE_DIR}/tools/embed_texts.cpp)
  # Its test looks for it in the texts library's build folder.
  set_target_properties(embed_texts PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/texts)
  set(QUOVENA_EMBED_FILES embed_files)
  set(QUOVENA_EMBED_TEXTS embed_texts)
  return()
endif()

if(QUOVENA_HOST_TOOLS)
  set(QUOVENA_EMBED_FILES ${QUOVENA_HOST_TOOLS}/embed_files)
  set(QUOVENA_EMBED_TEXTS ${QUOVENA_HOST_TOOLS}/embed_texts)
  return()
endif()

include(ExternalProject)
set(host_dir ${CMAKE_BINARY_DIR}/host-tools)
set(QUOVENA_EMBED_FILES ${host_dir}/embed_files)
set(QUOVENA_EMBED_TEXTS ${host_dir}/embed_texts)
# The host's own compiler, not the cross compiler; the toolchain file is not passed on.
ExternalProject_Add(quovena_host_tools_build
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/cmake/host-tools
  BINARY_DIR ${host_dir}
  CMAKE_ARGS -DQUOVENA_TOOLS_DIR=${CMAKE_SOURCE_DIR}/tools -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_CXX_COMPILER=c++
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${QUOVENA_EMBED_FILES} ${QUOVENA_EMBED_TEXTS})
