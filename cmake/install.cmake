# Installation layout, the Debian package, and the tests of both; for a
# Windows build, the ZIP and its test.
#
#   cmake --install build --prefix DIR   bin/recase, share/recase/ (RECASE.DAT, masm61.dat),
#                                         share/man/man1/recase.1, share/doc/recase/
#   (cd build && cpack -G DEB)           recase_<version>_<arch>.deb from the same install
#   (cd build-win && cpack -G ZIP)       recase-<version>-win64.zip: one folder, see windows.cmake
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS recase RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/RECASE.DAT ${CMAKE_SOURCE_DIR}/data/masm61.dat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/recase)
install(FILES ${CMAKE_SOURCE_DIR}/doc/recase.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The user's documents; doc/development.md and bench/README.md are for
# developers and stay in the source tree.
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/doc/word-list.md
              ${CMAKE_SOURCE_DIR}/doc/compatibility.md ${CMAKE_SOURCE_DIR}/doc/editors.md
              ${CMAKE_SOURCE_DIR}/doc/ci.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(RECASE_PACKAGE_MAINTAINER
    "RECASE maintainers <maintainers@users.noreply.c-seed-f5bd12f3.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME recase)
set(CPACK_PACKAGE_VENDOR "RECASE project")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "rewrite the letter case of reserved words in MASM assembly sources")
set(CPACK_PACKAGE_DESCRIPTION
    "RECASE rewrites the letter case of the reserved words of MASM assembly
sources: instructions and registers in small letters, MASM's own words in
capitals, or all of them in capitals or small letters. It reads its word list
RECASE.DAT and writes a converted copy NAME.FMT of every source that a
parameter names, leaving comments, strings and COMMENT blocks as they are; it
also converts files in place, checks them for CI and filters editor buffers.
A word list for today's MASM (x64, AVX-512, ml64) and one of MASM 6.1's words
alone are included in /usr/share/recase.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RECASE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps (dpkg-dev, with file(1)) works out the exact library
# versions; without them the package names the libraries the program links.
find_program(RECASE_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(RECASE_FILE_COMMAND file)
if(RECASE_DPKG_SHLIBDEPS AND RECASE_FILE_COMMAND)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)

if(RECASE_TESTS AND NOT RECASE_E2E_WINDOWS_EXE)
  # The scripts end with 77 when a tool they need cannot be had. The two that
  # install from this build tree take turns, since both write its manifest.
  add_test(NAME install.prefix
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install_test.sh
                   ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  add_test(NAME install.man_page
           COMMAND ${CMAKE_SOURCE_DIR}/tests/man_page_test.sh
                   ${CMAKE_SOURCE_DIR}/doc/recase.1 ${PROJECT_VERSION})
  add_test(NAME install.debian_package
           COMMAND ${CMAKE_SOURCE_DIR}/tests/deb_test.sh
                   ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(install.prefix install.man_page install.debian_package
                       PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  set_tests_properties(install.prefix install.debian_package
                       PROPERTIES RESOURCE_LOCK recase_install_tree)
endif()
