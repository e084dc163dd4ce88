cmake_minimum_required(VERSION 3.25)
# Runs one scenario on the Win32 view under Wine, on the virtual screen that display.sh
# started (its STATE file names it), against the same expected transcript as a headless run.
# -DDRIVER= -DSCRIPT= -DOUT= -DSTATE= -DPREFIX= -DEMULATOR= (the emulator's prefix is replaced)
if(NOT EXISTS ${STATE})
  message(FATAL_ERROR "no virtual screen: ${STATE} is missing")
endif()
file(STRINGS ${STATE} screen LIMIT_COUNT 1)
string(REGEX REPLACE " .*" "" display "${screen}")
set(ENV{DISPLAY} ${display})
# Nothing of the Wine prefix lands in the desktop's menus.
set(ENV{WINEDLLOVERRIDES} "winemenubuilder.exe=d")
string(REGEX REPLACE "WINEPREFIX=[^|]*" "WINEPREFIX=${PREFIX}" EMULATOR "${EMULATOR}")
set(DRIVER "${DRIVER};--win32")
set(MODE headless)
include(${CMAKE_CURRENT_LIST_DIR}/../scenarios/run_scenario.cmake)
