# What both MinGW-w64 toolchain files share. Before including it, a toolchain file sets
# QUOVENA_MINGW_PREFIX (the compilers' target name) and CMAKE_SYSTEM_PROCESSOR. The programs are
# linked statically, so they run under Wine (and on Windows) without the compiler's DLLs beside
# them. QUOVENA_WINEPREFIX is the Wine prefix tests run in: WINEPREFIX when it names one, else
# one of the build's own (the first start in a new prefix takes a while).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${QUOVENA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUOVENA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUOVENA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUOVENA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

if(DEFINED ENV{WINEPREFIX})
  set(QUOVENA_WINEPREFIX $ENV{WINEPREFIX})
else()
  set(QUOVENA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
endif()
