# Cross build for 64-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64.cmake -DQUOVENA_WITH_QT=OFF
# The programs are linked statically, so they run under Wine (and on Windows) without the
# compiler's DLLs beside them; tests and scenarios run through Wine when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUOVENA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUOVENA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUOVENA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUOVENA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUOVENA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs quietly, in a prefix of the build's own unless WINEPREFIX names one; the first
# start in a new prefix takes a while.
# The programs are 64-bit: Debian's 64-bit loader runs them directly, also where Wine's 32-bit
# part is installed (whose launcher would take a 64-bit prefix for a 32-bit one).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(QUOVENA_WINE NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
  if(QUOVENA_WINE)
    set(QUOVENA_WINELOADER WINELOADER=${QUOVENA_WINE})
  else()
    find_program(QUOVENA_WINE NAMES wine64 wine)
    set(QUOVENA_WINELOADER "")
  endif()
  if(QUOVENA_WINE)
    if(DEFINED ENV{WINEPREFIX})
      set(QUOVENA_WINEPREFIX $ENV{WINEPREFIX})
    else()
      set(QUOVENA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEDEBUG=-all WINEPREFIX=${QUOVENA_WINEPREFIX} ${QUOVENA_WINELOADER} ${QUOVENA_WINE})
  endif()
endif()
