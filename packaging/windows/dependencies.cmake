# Windows (the "windows-msvc" preset): the libraries come from the vcpkg
# manifest (vcpkg.json), pkg-config is vcpkg's pkgconf, and libmpv's headers and
# DLL come from its own development package (TAVELO_MPV_DIR: include/mpv/*.h and
# libmpv-2.dll). libmpv is not linked: the program opens the DLL at run time.
# The sample catalogue (a POSIX server whose media ffmpeg makes at build time)
# is not built here: a Windows build is configured with TAVELO_ORIGIN.
set(TAVELO_MPV_DIR "" CACHE PATH "libmpv development package for Windows (include/mpv/client.h, libmpv-2.dll)")
if(NOT EXISTS "${TAVELO_MPV_DIR}/include/mpv/client.h")
  message(FATAL_ERROR "TAVELO_MPV_DIR must point to libmpv's development package (include/mpv/client.h), got \"${TAVELO_MPV_DIR}\"")
endif()
add_library(PkgConfig::MPV INTERFACE IMPORTED)
target_include_directories(PkgConfig::MPV INTERFACE ${TAVELO_MPV_DIR}/include)
find_file(TAVELO_MPV_DLL libmpv-2.dll PATHS ${TAVELO_MPV_DIR} ${TAVELO_MPV_DIR}/bin NO_DEFAULT_PATH)
if(NOT TAVELO_MPV_DLL)
  message(WARNING "libmpv-2.dll is not in ${TAVELO_MPV_DIR}: the installer will not play video")
endif()
if(NOT TAVELO_ORIGIN)
  message(WARNING "TAVELO_ORIGIN is empty: Windows builds have no bundled sample catalogue; pass --origin at start")
endif()
