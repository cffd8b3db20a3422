# The Windows pieces cannot be built with this Qt; they are cross-compiled with
# MinGW-w64 into a small check program (and the version resource); the tests
# run it under wine when wine is installed.
find_program(TAVELO_MINGW_CXX x86_64-w64-mingw32-g++)
find_program(TAVELO_MINGW_WINDRES x86_64-w64-mingw32-windres)

if(TAVELO_MINGW_CXX AND TAVELO_MINGW_WINDRES)
  set(win32_dir ${CMAKE_CURRENT_SOURCE_DIR}/win32)
  set(win32_out ${CMAKE_CURRENT_BINARY_DIR}/win32)
  file(MAKE_DIRECTORY ${win32_out})
  set(TAVELO_WIN32_MANIFEST ${win32_dir}/tavelo.manifest)
  configure_file(${win32_dir}/tavelo.rc.in ${win32_out}/tavelo.rc @ONLY)

  add_custom_command(
    OUTPUT ${win32_out}/tavelo_res.o
    COMMAND ${TAVELO_MINGW_WINDRES} ${win32_out}/tavelo.rc -O coff -o ${win32_out}/tavelo_res.o
    DEPENDS ${win32_out}/tavelo.rc ${win32_dir}/tavelo.manifest
    COMMENT "Windows version resource and manifest")
  add_custom_command(
    OUTPUT ${win32_out}/tavelo-win32-check.exe
    COMMAND ${TAVELO_MINGW_CXX} -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -static
            -DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0A00
            ${win32_dir}/check_main.cpp ${win32_dir}/win32_host.cpp ${win32_out}/tavelo_res.o
            -o ${win32_out}/tavelo-win32-check.exe -ldwmapi -lcomctl32 -lole32 -lshell32 -ladvapi32
    DEPENDS ${win32_dir}/check_main.cpp ${win32_dir}/win32_host.cpp ${win32_dir}/win32_host.h
            ${CMAKE_CURRENT_SOURCE_DIR}/window_geometry.h ${win32_out}/tavelo_res.o
    COMMENT "Cross-compiling the Windows host pieces with MinGW-w64")
  add_custom_target(tavelo_win32 ALL DEPENDS ${win32_out}/tavelo-win32-check.exe)

  # tests/host registers the run under wine.
  set(TAVELO_WIN32_CHECK_EXE ${win32_out}/tavelo-win32-check.exe CACHE INTERNAL "")
else()
  unset(TAVELO_WIN32_CHECK_EXE CACHE)
  message(STATUS "MinGW-w64 not found: the Windows host pieces are not cross-compiled")
endif()
