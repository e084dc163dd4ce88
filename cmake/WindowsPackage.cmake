# The full program for Windows, built with a Windows Qt 6: quovena.exe as a windowed program
# (no console), installed with the Qt libraries and plugins it needs beside it (windeployqt,
# run by Qt's deployment script), and packed by CPack as a ZIP archive and, when NSIS is
# installed, as an installer:
#   cmake --build build --target package
if(NOT TARGET quovena)
  return()
endif()

set_target_properties(quovena PROPERTIES WIN32_EXECUTABLE ON)
target_compile_definitions(quovena PRIVATE QUOVENA_VERSION="${PROJECT_VERSION}")
# The answer file goes next to the program, so everything lies in one folder.
install(TARGETS quovena RUNTIME DESTINATION .)
if(COMMAND qt_generate_deploy_app_script)
  qt_generate_deploy_app_script(TARGET quovena OUTPUT_SCRIPT quovena_deploy
                                NO_UNSUPPORTED_PLATFORM_ERROR)
  install(SCRIPT ${quovena_deploy})
else()
  message(WARNING "This Qt has no deployment script: run windeployqt on the installed quovena.exe")
endif()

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
# The answer file is written next to the program: a folder of the respondent's own, not one that
# only an administrator may write to.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
include(CPack)
