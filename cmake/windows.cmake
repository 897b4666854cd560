# The Windows build's ZIP: one folder that works wherever it is unpacked,
# since the program finds the RECASE.DAT beside it.
#
#   recase-<version>-win64/recase.exe, RECASE.DAT, masm61.dat,
#   README.md, LICENSE, recase.txt (the manual page as text), doc/*.md,
#   bench/README.md
set(RECASE_ZIP_TOP recase-${PROJECT_VERSION}-win64)

# The manual as plain text, made on the build host: no overstrikes for bold
# and underline, no escape sequences.
find_program(RECASE_GROFF groff)
set(RECASE_MANUAL_TEXT ${CMAKE_BINARY_DIR}/recase.txt)
if(RECASE_GROFF)
  add_custom_command(OUTPUT ${RECASE_MANUAL_TEXT}
                     COMMAND ${RECASE_GROFF} -man -Tascii -P-c -P-b -P-o -P-u ${CMAKE_SOURCE_DIR}/doc/recase.1 > ${RECASE_MANUAL_TEXT}
                     DEPENDS ${CMAKE_SOURCE_DIR}/doc/recase.1
                     COMMENT "The manual page as text")
  add_custom_target(manual_text ALL DEPENDS ${RECASE_MANUAL_TEXT})
  install(FILES ${RECASE_MANUAL_TEXT} DESTINATION .)
else()
  message(STATUS "groff not found: the ZIP holds no manual as text (apt-get install groff-base)")
endif()

install(TARGETS recase RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/data/RECASE.DAT ${CMAKE_SOURCE_DIR}/data/masm61.dat
        DESTINATION .)
recase_install_documents(.)

set(CPACK_PACKAGE_NAME recase)
set(CPACK_PACKAGE_VENDOR "RECASE project")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME ${RECASE_ZIP_TOP})
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(RECASE_TESTS)
  # Packs the ZIP, unpacks it, and converts a file with the unpacked
  # program and the list beside it, under wine; 77 where a tool is missing.
  add_test(NAME install.windows_zip
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/windows/zip_test.sh
                   ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${RECASE_ZIP_TOP} ${CMAKE_SOURCE_DIR})
  set_tests_properties(install.windows_zip PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
