# FLTK, with OpenGL and GLU, as the interface target fltk_deps, and its version as
# LOOPLINE_FLTK_VERSION (major.minor.patch), with LOOPLINE_FLTK_WAYLAND where it speaks Wayland.
# Taken, in this order:
#  1. FLTK's own CMake package (FLTK 1.4's `cmake --install`, vcpkg, MSYS2), through
#     CMAKE_PREFIX_PATH or FLTK_DIR. On Linux the system's own copy is left to step 2, which
#     links the distribution's shared libraries, as its packages expect.
#  2. The system's FLTK through CMake's FindFLTK (Debian 12's 1.3, Debian 13's 1.4).
#  3. FLTK's release source, fetched and built static with only the libraries used here.
# LOOPLINE_FETCH_FLTK: AUTO fetches only where 1 and 2 find nothing, ON always, OFF never.

loopline_auto_on_off(LOOPLINE_FETCH_FLTK "Fetch FLTK's source and build it")
# The release fetched, and its file's checksum. A copy of that file on disk serves as well
# (-DLOOPLINE_FLTK_URL=/path/to/fltk-1.4.5-source.tar.gz), checked the same way; so does an
# unpacked source, with CMake's own -DFETCHCONTENT_SOURCE_DIR_FLTK=/path/to/fltk-1.4.5.
set(LOOPLINE_FLTK_RELEASE 1.4.5)
set(LOOPLINE_FLTK_URL
    "https://github.com/fltk/fltk/releases/download/release-${LOOPLINE_FLTK_RELEASE}/fltk-${LOOPLINE_FLTK_RELEASE}-source.tar.gz"
    CACHE STRING "FLTK's release source: its URL, or the path of a copy of that file")
set(LOOPLINE_FLTK_SHA256 eede1fb2b8e9c2e581e77082e15252145855c79aad30070ee3b24aabe2f926f1
    CACHE STRING "The SHA-256 of the file LOOPLINE_FLTK_URL names")

add_library(fltk_deps INTERFACE)
if(WIN32)
  # For every target that uses FLTK, FLTK's own build aside: M_PI and friends, which math.h hides
  # under -std=c++17; no min and max macros from windows.h, which FL/gl.h includes (they break
  # std::min and std::max under MSVC).
  target_compile_definitions(fltk_deps INTERFACE _USE_MATH_DEFINES NOMINMAX WIN32_LEAN_AND_MEAN)
endif()
set(fltk_how "")
set(fltk_headers "")

# 1. FLTK's own package. Debian 12's, under /usr, names libraries that are not there.
if(NOT LOOPLINE_FETCH_FLTK STREQUAL "ON")
  set(not_the_system "")
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(not_the_system NO_CMAKE_SYSTEM_PATH NO_SYSTEM_ENVIRONMENT_PATH)
  endif()
  # No version asked: FLTK's version file accepts only its own minor version (1.4 is not 1.3).
  find_package(FLTK CONFIG QUIET ${not_the_system})
  if(FLTK_FOUND AND FLTK_VERSION VERSION_GREATER_EQUAL 1.3)
    set(fltk_base fltk)
    set(fltk_gl fltk_gl)
    if(TARGET fltk::fltk AND TARGET fltk::gl)
      set(fltk_base fltk::fltk)
      set(fltk_gl fltk::gl)
    endif()
    if(TARGET ${fltk_base} AND TARGET ${fltk_gl})
      target_link_libraries(fltk_deps INTERFACE ${fltk_gl} ${fltk_base})
      get_target_property(fltk_headers ${fltk_base} INTERFACE_INCLUDE_DIRECTORIES)
      if(NOT fltk_headers)
        # FLTK 1.3's package file (vcpkg's) names its headers in a variable only.
        set(fltk_headers ${FLTK_INCLUDE_DIRS})
        target_include_directories(fltk_deps SYSTEM INTERFACE ${FLTK_INCLUDE_DIRS})
      endif()
      set(fltk_how "its own package in ${FLTK_DIR}")
    endif()
  endif()
endif()

# 2. The system's, as FindFLTK finds it. Debian's package file, which it loads, still checks that
# /usr/bin/fluid exists, though nothing here runs it.
if(NOT fltk_how AND NOT LOOPLINE_FETCH_FLTK STREQUAL "ON" AND NOT CMAKE_CROSSCOMPILING)
  set(FLTK_SKIP_FLUID ON)
  set(FLTK_SKIP_FORMS ON)
  set(FLTK_SKIP_IMAGES ON)
  find_package(FLTK MODULE QUIET)
  if(FLTK_FOUND AND FLTK_INCLUDE_DIR)
    # FindFLTK keeps the folder of the package file it loaded (Debian's) in FLTK_DIR, where step
    # 1 would take it as FLTK's own package at the next configure: the same FLTK every time.
    unset(FLTK_DIR CACHE)
    target_link_libraries(fltk_deps INTERFACE ${FLTK_LIBRARIES})
    target_include_directories(fltk_deps SYSTEM INTERFACE ${FLTK_INCLUDE_DIR})
    set(fltk_headers ${FLTK_INCLUDE_DIR})
    set(fltk_how "the system's, through FindFLTK")
  endif()
endif()

# 3. Fetched, unless forbidden.
if(NOT fltk_how)
  if(LOOPLINE_FETCH_FLTK STREQUAL "OFF")
    message(FATAL_ERROR
      "FLTK was not found, and LOOPLINE_FETCH_FLTK=OFF forbids fetching it. Install it "
      "(Debian and Ubuntu: libfltk1.4-dev or libfltk1.3-dev; Fedora: fltk-devel; Arch: fltk; "
      "MSYS2: mingw-w64-ucrt-x86_64-fltk; vcpkg: fltk; Homebrew: fltk), name its prefix in "
      "CMAKE_PREFIX_PATH, or let it be fetched (-DLOOPLINE_FETCH_FLTK=AUTO).")
  endif()
  include(FetchContent)
  FetchContent_Declare(fltk URL ${LOOPLINE_FLTK_URL} URL_HASH SHA256=${LOOPLINE_FLTK_SHA256})
  # The two static libraries only: no shared ones, tools, tests, forms or documents; images,
  # PNG, JPEG and zlib from its own copies (nothing here links them).
  foreach(off FLTK_BUILD_SHARED_LIBS FLTK_BUILD_TEST FLTK_BUILD_EXAMPLES FLTK_BUILD_FLUID
              FLTK_BUILD_FLTK_OPTIONS FLTK_BUILD_FORMS FLTK_BUILD_HTML_DOCS FLTK_BUILD_PDF_DOCS
              FLTK_USE_SYSTEM_ZLIB FLTK_USE_SYSTEM_LIBPNG FLTK_USE_SYSTEM_LIBJPEG)
    set(${off} OFF)
  endforeach()
  set(FLTK_BUILD_GL ON)
  if(FETCHCONTENT_SOURCE_DIR_FLTK)
    message(STATUS "FLTK ${LOOPLINE_FLTK_RELEASE}: taking the source in ${FETCHCONTENT_SOURCE_DIR_FLTK}")
  else()
    message(STATUS "FLTK ${LOOPLINE_FLTK_RELEASE}: fetching ${LOOPLINE_FLTK_URL}")
  endif()
  FetchContent_MakeAvailable(fltk)
  # Built only as far as the program links it.
  set_property(DIRECTORY ${fltk_SOURCE_DIR} PROPERTY EXCLUDE_FROM_ALL TRUE)
  target_link_libraries(fltk_deps INTERFACE fltk::gl fltk::fltk)
  set(fltk_headers ${fltk_SOURCE_DIR})
  set(fltk_how "fetched and built here")
endif()

# OpenGL and GLU, which the program calls itself.
if(WIN32)
  set(gl_libraries opengl32 glu32)
elseif(APPLE)
  find_package(OpenGL REQUIRED)
  set(gl_libraries OpenGL::GL OpenGL::GLU)
else()
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  if(NOT OPENGL_GLU_FOUND)
    message(FATAL_ERROR "GLU was not found (Debian and Ubuntu: libglu1-mesa-dev)")
  endif()
  set(gl_libraries OpenGL::GL OpenGL::GLU)
endif()

if(MINGW)
  # The DLLs that are not among Windows' KnownDLLs are delay-loaded in the program (a target with
  # LOOPLINE_DELAY_LOAD set), so that it takes them from System32 only (app/SystemDlls.cpp): never
  # a planted copy beside it. The test programs import them as usual. FLTK 1.4 brings GDI+ (its
  # anti-aliased drawing) and the print spooler (its printer driver). FLTK's own targets name
  # some of them, a fetched FLTK's and an installed one's alike: taken out there, so that only
  # the choice below links them (else the ordinary import would come first and the delay-load
  # table would stay empty).
  set(LOOPLINE_DELAY_LOADED_DLLS opengl32 glu32 comctl32 gdiplus winspool.drv)
  include(${CMAKE_CURRENT_LIST_DIR}/DelayImport.cmake)
  set(names "")
  foreach(dll ${LOOPLINE_DELAY_LOADED_DLLS})
    get_filename_component(name ${dll} NAME_WE)
    list(APPEND names ${name})
  endforeach()
  list(JOIN names "|" names)
  foreach(target fltk fltk_gl fltk::fltk fltk::gl)
    if(TARGET ${target})
      get_target_property(aliased ${target} ALIASED_TARGET)
      if(aliased)
        set(target ${aliased})
      endif()
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(FILTER links EXCLUDE REGEX "^(\\$<LINK_ONLY:)?-?l?(${names})(\\.lib)?>?$")
        set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${links}")
      endif()
    endif()
  endforeach()
  set(gl_libraries "")
  foreach(dll ${LOOPLINE_DELAY_LOADED_DLLS})
    loopline_delay_import(delay_lib ${dll})
    get_filename_component(import_lib ${dll} NAME_WE)
    list(APPEND gl_libraries
         "$<IF:$<BOOL:$<TARGET_PROPERTY:LOOPLINE_DELAY_LOAD>>,${delay_lib},${import_lib}>")
  endforeach()
  list(APPEND gl_libraries ws2_32 ole32 uuid gdi32)
endif()
target_link_libraries(fltk_deps INTERFACE ${gl_libraries})

# What the FLTK found was built with, from its FL/fl_config.h (1.4; 1.3 has none): Wayland, and
# Cairo, whose cairo.h Debian's FLTK 1.4 then includes from FL/Fl.H.
set(LOOPLINE_FLTK_WAYLAND OFF)
# Looked up afresh at every configure (not cached): the FLTK taken may change between two.
function(loopline_fltk_header var name)
  set(${var} "" PARENT_SCOPE)
  foreach(dir ${fltk_headers} ${fltk_BINARY_DIR})
    if(EXISTS ${dir}/${name})
      set(${var} ${dir}/${name} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
loopline_fltk_header(FLTK_CONFIG_HEADER FL/fl_config.h)
if(FLTK_CONFIG_HEADER)
  file(STRINGS "${FLTK_CONFIG_HEADER}" fltk_wayland REGEX "define FLTK_USE_WAYLAND 1")
  if(fltk_wayland)
    set(LOOPLINE_FLTK_WAYLAND ON)
  endif()
  file(STRINGS "${FLTK_CONFIG_HEADER}" fltk_cairo REGEX "define FLTK_HAVE_CAIRO 1")
  if(fltk_cairo AND fltk_how MATCHES "^the system's")
    find_path(CAIRO_INCLUDE_DIR cairo.h PATH_SUFFIXES cairo)
    if(NOT CAIRO_INCLUDE_DIR)
      message(FATAL_ERROR "FLTK needs Cairo's headers, which were not found (Debian: libcairo2-dev)")
    endif()
    target_include_directories(fltk_deps SYSTEM INTERFACE ${CAIRO_INCLUDE_DIR})
  endif()
endif()

# The version, from its headers: from 1.4 on it scales to the screen.
loopline_fltk_header(FLTK_ENUMERATIONS FL/Enumerations.H)
if(NOT FLTK_ENUMERATIONS)
  message(FATAL_ERROR "FLTK's FL/Enumerations.H is not in ${fltk_headers}")
endif()
set(LOOPLINE_FLTK_VERSION "")
foreach(part MAJOR MINOR PATCH)
  file(STRINGS "${FLTK_ENUMERATIONS}" line REGEX "^#define FL_${part}_VERSION[ \t]")
  string(REGEX REPLACE ".*[ \t]([0-9]+)$" "\\1" number "${line}")
  list(APPEND LOOPLINE_FLTK_VERSION ${number})
endforeach()
list(JOIN LOOPLINE_FLTK_VERSION . LOOPLINE_FLTK_VERSION)
message(STATUS "FLTK ${LOOPLINE_FLTK_VERSION}: ${fltk_how}")
