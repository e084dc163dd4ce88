# Cross build for 32-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-i686-posix):
#   cmake -S . -B build-win32 -G Ninja --toolchain cmake/mingw-w64-i686.cmake -DQUOVENA_WITH_QT=OFF
# As for 64-bit Windows, the programs are linked statically; tests and scenarios run under Wine's
# 32-bit part (Debian's wine32 from the i386 architecture) in a 32-bit prefix of their own.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QUOVENA_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# Floating point in SSE registers as on 64-bit Windows, not in the x87 unit's longer ones, so
# that a computed position or size rounds the same way on both (every processor that runs a
# current Windows has SSE2). GCC 12 for i686 takes a function that stores through its argument
# for one without effects once it is optimised (the read-back of a grid's boxes was dropped):
# its two analyses of side effects stay off.
set(QUOVENA_I686_FLAGS "-msse2 -mfpmath=sse -fno-ipa-modref -fno-ipa-pure-const")
set(CMAKE_C_FLAGS_INIT "${QUOVENA_I686_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${QUOVENA_I686_FLAGS}")

# Wine's 32-bit loader, in a 32-bit prefix (WINEARCH=win32); a prefix made for 64-bit programs
# cannot take it.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(QUOVENA_WINE32 NAMES wine PATHS /usr/lib/wine /usr/lib/i386-linux-gnu/wine
               NO_DEFAULT_PATH)
  if(QUOVENA_WINE32)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEDEBUG=-all WINEARCH=win32 WINEPREFIX=${QUOVENA_WINEPREFIX}
        WINELOADER=${QUOVENA_WINE32} ${QUOVENA_WINE32})
  endif()
endif()
