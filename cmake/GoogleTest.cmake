# GoogleTest, for the suites, as the target GTest::gtest. Taken, in this order:
#  1. An installed GoogleTest, as CMake's FindGTest finds it: GoogleTest's own package file
#     (Debian's libgtest-dev, vcpkg, Homebrew, MSYS2), else its libraries and headers. When
#     cross-compiling, only inside the target's root (CMAKE_FIND_ROOT_PATH, CMAKE_SYSROOT): the
#     host's would not link.
#  2. GoogleTest's release file, fetched and built with the suites (Visual Studio and Xcode bring
#     none): gtest alone, no gmock, no install rules.
# LOOPLINE_FETCH_GTEST: AUTO fetches only where 1 finds nothing, ON always, OFF never.

loopline_auto_on_off(LOOPLINE_FETCH_GTEST "Fetch GoogleTest's source and build it")
# The release fetched, and its file's checksum. A copy of that file on disk serves as well
# (-DLOOPLINE_GTEST_URL=/path/to/googletest-1.17.0.tar.gz), checked the same way; so does an
# unpacked source, with CMake's own -DFETCHCONTENT_SOURCE_DIR_GOOGLETEST=/path/to/googletest-1.17.0.
set(LOOPLINE_GTEST_RELEASE 1.17.0)
set(LOOPLINE_GTEST_URL
    "https://github.com/google/googletest/releases/download/v${LOOPLINE_GTEST_RELEASE}/googletest-${LOOPLINE_GTEST_RELEASE}.tar.gz"
    CACHE STRING "GoogleTest's release file: its URL, or the path of a copy of that file")
set(LOOPLINE_GTEST_SHA256 65fab701d9829d38cb77c14acdc431d2108bfdbf8979e40eb8ae567edf10b27c
    CACHE STRING "The SHA-256 of the file LOOPLINE_GTEST_URL names")

set(gtest_how "")
set(gtest_version "")

# 1. Installed. A function, so that the cross build's search modes stay here; the imported
# targets it makes belong to this folder all the same.
function(loopline_find_gtest)
  if(CMAKE_CROSSCOMPILING)
    if(NOT CMAKE_FIND_ROOT_PATH AND NOT CMAKE_SYSROOT)
      return()  # no target root: every path searched would be the host's
    endif()
    foreach(kind PACKAGE LIBRARY INCLUDE)
      set(CMAKE_FIND_ROOT_PATH_MODE_${kind} ONLY)
    endforeach()
  endif()
  find_package(GTest QUIET)
  if(GTest_FOUND AND TARGET GTest::gtest)
    if(GTest_DIR)
      set(gtest_how "its own package in ${GTest_DIR}" PARENT_SCOPE)
    else()
      set(gtest_how "the system's, through FindGTest" PARENT_SCOPE)
    endif()
    set(gtest_version "${GTest_VERSION}" PARENT_SCOPE)
  endif()
endfunction()
if(NOT LOOPLINE_FETCH_GTEST STREQUAL "ON")
  loopline_find_gtest()
endif()

# 2. Fetched, unless forbidden.
if(NOT gtest_how)
  if(LOOPLINE_FETCH_GTEST STREQUAL "OFF")
    message(FATAL_ERROR
      "GoogleTest was not found, and LOOPLINE_FETCH_GTEST=OFF forbids fetching it. Install it "
      "(Debian and Ubuntu: libgtest-dev; Fedora: gtest-devel; Arch: gtest; "
      "MSYS2: mingw-w64-ucrt-x86_64-gtest; vcpkg: gtest; Homebrew: googletest), name its prefix "
      "in CMAKE_PREFIX_PATH, or let it be fetched (-DLOOPLINE_FETCH_GTEST=AUTO).")
  endif()
  include(FetchContent)
  FetchContent_Declare(googletest URL ${LOOPLINE_GTEST_URL} URL_HASH SHA256=${LOOPLINE_GTEST_SHA256})
  # gtest alone, with no install rules; under MSVC with the shared runtime, as our targets are.
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  set(gtest_force_shared_crt ON)
  FetchContent_MakeAvailable(googletest)
  # Built only as far as the suites link it (not gtest_main).
  set_property(DIRECTORY ${googletest_SOURCE_DIR} PROPERTY EXCLUDE_FROM_ALL TRUE)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
  endif()
  # The version the source says it is, which may be another release's when the URL was changed.
  file(STRINGS "${googletest_SOURCE_DIR}/CMakeLists.txt" gtest_version
       REGEX "^set\\(GOOGLETEST_VERSION [0-9.]+\\)$")
  string(REGEX REPLACE "^set\\(GOOGLETEST_VERSION ([0-9.]+)\\)$" "\\1" gtest_version "${gtest_version}")
  set(gtest_how "fetched and built here")
endif()

if(gtest_version)
  message(STATUS "GoogleTest ${gtest_version}: ${gtest_how}")
else()
  message(STATUS "GoogleTest (no version given): ${gtest_how}")
endif()
