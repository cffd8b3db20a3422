# The Debian package of this build: made with CPack, checked (contents,
# dependencies, lintian, desktop-file-validate, appstreamcli), unpacked into a
# scratch root with dpkg -x and started from there on its bundled sample
# catalogue, on a display of its own. Not in sanitizer builds: the package
# holds what a user installs.
if(UNIX AND NOT APPLE AND NOT TAVELO_SANITIZE AND NOT TAVELO_FUZZ)
  add_test(NAME test_package
    COMMAND ${CMAKE_SOURCE_DIR}/tests/own_display.sh ${CMAKE_SOURCE_DIR}/packaging/check-package.sh
            --work ${CMAKE_CURRENT_BINARY_DIR}/tmp/package --cpack ${CMAKE_BINARY_DIR} --run)
  set_tests_properties(test_package PROPERTIES TIMEOUT 600 ENVIRONMENT "CPACK=${CMAKE_CPACK_COMMAND}")
endif()
