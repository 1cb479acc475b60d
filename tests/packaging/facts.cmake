# The facts the packaging files repeat, checked against where each is kept: the version against
# project() (VERSION), the release date against the changelog's newest entry, the one-line summary
# against project()'s DESCRIPTION (SUMMARY). The desktop entry, the AppStream metainfo and the
# manual page are read by their validators as they stand, so they are checked, not generated.
#   cmake -DSOURCE=<top folder> -DVERSION=<x.y> -DSUMMARY=<text> -P facts.cmake
cmake_policy(VERSION 3.20)
set(failures "")
macro(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    string(APPEND failures "\n  ${what}: '${actual}', expected '${expected}'")
  endif()
endmacro()

set(months January February March April May June July August September October November December)

# The changelog's newest entry: its version, and its date (RFC 5322, as Debian writes it).
file(STRINGS ${SOURCE}/packaging/changelog changelog)
list(GET changelog 0 head)
string(REGEX MATCH "^loopline \\(([^)]*)\\)" _ "${head}")
expect("the changelog's newest version" "${CMAKE_MATCH_1}" "${VERSION}")
list(FILTER changelog INCLUDE REGEX "^ -- ")
list(GET changelog 0 signed)
if(NOT signed MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "no date in the changelog's newest entry: '${signed}'")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(month_number 0)
foreach(name IN LISTS months)
  math(EXPR month_number "${month_number} + 1")
  string(SUBSTRING ${name} 0 3 short)
  if(short STREQUAL CMAKE_MATCH_2)
    set(month ${name})
    break()
  endif()
endforeach()
if(month_number LESS 10)
  set(month_number 0${month_number})
endif()

# The metainfo: its summary, and its newest release.
file(GLOB metainfo_file ${SOURCE}/packaging/*.metainfo.xml)
file(READ ${metainfo_file} metainfo)
string(REGEX MATCH "<summary>([^<]*)</summary>" _ "${metainfo}")
expect("the metainfo's summary" "${CMAKE_MATCH_1}" "${SUMMARY}")
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" _ "${metainfo}")
expect("the metainfo's newest release" "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}"
       "${VERSION} ${year}-${month_number}-${day}")

# The desktop entry's comment.
file(STRINGS ${SOURCE}/packaging/loopline.desktop comment REGEX "^Comment=")
expect("the desktop entry's comment" "${comment}" "Comment=${SUMMARY}")

# The manual page: its title line's date and version, and its name line (a man page's summary
# starts in lower case; \- is its hyphen).
file(STRINGS ${SOURCE}/packaging/loopline.1 title REGEX "^\\.TH ")
expect("the manual page's title line" "${title}"
       ".TH LOOPLINE 1 \"${month} ${year}\" \"Loopline ${VERSION}\" \"User Commands\"")
file(STRINGS ${SOURCE}/packaging/loopline.1 man)
list(FIND man ".SH NAME" at)
math(EXPR at "${at} + 1")
list(GET man ${at} name)
string(REPLACE "\\-" "-" name "${name}")
string(SUBSTRING "${SUMMARY}" 0 1 first)
string(TOLOWER "${first}" first)
string(SUBSTRING "${SUMMARY}" 1 -1 rest)
expect("the manual page's name line" "${name}" "loopline - ${first}${rest}")

if(failures)
  message(FATAL_ERROR "the packaging files disagree with CMakeLists.txt and the changelog:${failures}")
endif()
message(STATUS "version ${VERSION} of ${year}-${month_number}-${day}, summary '${SUMMARY}': the same in all")
