# The packages a respondent receives, made on this machine by every build of quovena.exe:
#   Quovena-VERSION-win64.zip  quovena.exe and README.txt in a folder Quovena, to unpack anywhere
#   Quovena-VERSION-win64.msi  an installer for the respondent alone (packaging/windows), made
#                              with wixl (Debian's wixl) when it is installed
# (win32 instead of win64 for the 32-bit program). Both lie in the build folder's top.
if(NOT TARGET quovena)
  return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(QUOVENA_PACKAGE_ARCH win32)
  set(QUOVENA_PACKAGE_BITS 32-bit)
  set(wixl_arch x86)
else()
  set(QUOVENA_PACKAGE_ARCH win64)
  set(QUOVENA_PACKAGE_BITS 64-bit)
  set(wixl_arch x64)
endif()
set(package_name Quovena-${PROJECT_VERSION}-${QUOVENA_PACKAGE_ARCH})
set(stage ${CMAKE_BINARY_DIR}/packaging)
set(readme ${stage}/README.txt)
# Notepad opens it in any Windows version: UTF-8 with its byte-order mark, CR LF.
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${readme} @ONLY
               NEWLINE_STYLE CRLF)

set(QUOVENA_ZIP ${CMAKE_BINARY_DIR}/${package_name}.zip)
set(QUOVENA_MSI ${CMAKE_BINARY_DIR}/${package_name}.msi)

# The ZIP holds one folder, so that unpacking it puts nothing loose beside other files.
add_custom_command(
  OUTPUT ${QUOVENA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/zip/Quovena
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quovena> ${readme} ${stage}/zip/Quovena/
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QUOVENA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage}/zip
          ${CMAKE_COMMAND} -E tar cf ${QUOVENA_ZIP} --format=zip Quovena
  DEPENDS quovena ${readme}
  COMMENT "Packing ${package_name}.zip"
  VERBATIM)
set(packages ${QUOVENA_ZIP})

find_program(QUOVENA_WIXL wixl)
if(QUOVENA_WIXL)
  # wixl takes the files by names relative to the source's folder, so everything is staged
  # beside it.
  set(wxs ${CMAKE_SOURCE_DIR}/packaging/windows/quovena.wxs)
  set(ico ${CMAKE_SOURCE_DIR}/resources/windows/quovena.ico)
  add_custom_command(
    OUTPUT ${QUOVENA_MSI}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}/msi
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/msi
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:quovena> ${readme} ${ico} ${wxs} ${stage}/msi/
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage}/msi
            ${QUOVENA_WIXL} -a ${wixl_arch} -D Version=${PROJECT_VERSION}
            -D ProgramFile=quovena.exe -D Readme=README.txt -D Icon=quovena.ico
            -D ProgramFilesArch=${QUOVENA_PACKAGE_BITS} -o ${QUOVENA_MSI} quovena.wxs
    DEPENDS quovena ${readme} ${wxs} ${ico}
    COMMENT "Making ${package_name}.msi"
    VERBATIM)
  list(APPEND packages ${QUOVENA_MSI})
else()
  message(STATUS "wixl not found: no MSI (Debian package wixl)")
endif()
add_custom_target(quovena_packages ALL DEPENDS ${packages})

if(QUOVENA_TESTS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/windows-package
                   ${CMAKE_BINARY_DIR}/tests/windows-package)
endif()
