# Cross build for 64-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64.cmake -DQUOVENA_WITH_QT=OFF
# Tests and scenarios run through Wine when it is installed.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUOVENA_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# Wine runs quietly, in the prefix the common part chose.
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
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEDEBUG=-all WINEPREFIX=${QUOVENA_WINEPREFIX} ${QUOVENA_WINELOADER} ${QUOVENA_WINE})
  endif()
endif()
