# The program for Windows: quovena.exe, one statically linked windowed program on the Win32
# view, installed alone into one folder and packed by CPack as a ZIP archive and, when NSIS is
# installed, as an installer:
#   cmake --build build --target package
if(NOT TARGET quovena)
  return()
endif()

# The answer file goes next to the program, so everything lies in one folder.
install(TARGETS quovena RUNTIME DESTINATION .)

set(CPACK_PACKAGE_NAME Quovena)
set(CPACK_PACKAGE_VENDOR Quovena)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Elektronischer Fragebogen")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quovena)
set(CPACK_PACKAGE_EXECUTABLES quovena Quovena)
find_program(QUOVENA_MAKENSIS makensis)
if(QUOVENA_MAKENSIS)
  set(CPACK_GENERATOR ZIP NSIS)
else()
  set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_NSIS_DISPLAY_NAME Quovena)
set(CPACK_NSIS_PACKAGE_NAME Quovena)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN quovena.exe)
# For the respondent alone, in a folder that needs no administrator; an installed copy writes its
# answer file into the documents folder. The MSI of WindowsInstaller.cmake installs the same way.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
include(CPack)
