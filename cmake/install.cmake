# Installing the program: `cmake --install` puts the program, the decoder where it is built, the
# desktop entry, the icon in the hicolor sizes, Qt's German texts fallback and the README in the
# usual places; `cpack -G DEB` makes Debian packages of the same.
include(GNUInstallDirs)

# One cpack run makes two packages: `quovena`, the respondent's
# (program, desktop entry, icons, README; no GMime, ReadStat or libzip), and `quovena-decode`,
# the institute's decoder.
# QUOVENA_ONE_PACKAGE makes one package of both.
option(QUOVENA_ONE_PACKAGE "cpack makes one package quovena with the decoder" OFF)
if(TARGET quovena)
  target_compile_definitions(quovena PRIVATE QUOVENA_VERSION="${PROJECT_VERSION}")
  install(TARGETS quovena RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
endif()
if(TARGET quovena-decode)
  install(TARGETS quovena-decode RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT decoder)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/quovena.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/icons/quovena-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quovena.png COMPONENT program)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)

set(CPACK_PACKAGE_NAME quovena)
set(CPACK_PACKAGE_VENDOR "Quovena")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Elektronischer Fragebogen (electronic questionnaire)")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quovena <fragebogen@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries the program links (Qt and its like), found by dpkg-shlibdeps; Qt's
# German texts come from their own package, and the dispatch dialog hands the answer file to
# the mail program through xdg-utils.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
if(NOT QUOVENA_ONE_PACKAGE)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL program)
  if(TARGET quovena-decode)
    list(APPEND CPACK_COMPONENTS_ALL decoder)
  endif()
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME quovena)
  set(CPACK_DEBIAN_DECODER_PACKAGE_NAME quovena-decode)
  set(CPACK_DEBIAN_DECODER_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_DECODER_PACKAGE_RECOMMENDS "pspp, r-base-core")
  set(CPACK_COMPONENT_DECODER_DESCRIPTION
      "Decoder of Quovena answer files into a labelled data set (CSV, SPSS, Stata, R)")
endif()
include(CPack)
