# cmake -DROOT=<repository> -P check-links.cmake: what the documents say about the repository is
# still true of it.
#  - Every relative link in README.md and docs/*.md points at a file or folder that exists, and
#    its #anchor, where it leads into a page, at one of that page's headings. Links with a scheme
#    (https:, mailto:) are left alone.
#  - Every repository path the documents write in backticks, and every one our code's comments
#    name, exists.
#  - The table of roles in docs/building.md names every role of scripts/lib/common.sh, and gives
#    each script the roles it asks for (ensure_roles).
# Everything wrong is listed at once, so one run shows all the drift.
cmake_minimum_required(VERSION 3.20) # as the project: IN_LIST, and the policies of its versions
set(problems "")

# The lines of FILE, as a list that keeps empty lines (so an index is a line number). ; [ ] and \
# would split or join list items, so they become spaces first; nothing below looks for them.
function(read_lines file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# --- Anchors ---------------------------------------------------------------------------------
# The anchors GitHub gives PAGE's headings: the heading's text (a link's text, not its target),
# lowercased, without ASCII punctuation but - and _, spaces turned to -, a repeated one with -1,
# -2... Lines inside ``` fences or indented as code are not headings.
function(page_anchors page out)
  if(DEFINED anchors_${page})
    set(${out} "${anchors_${page}}" PARENT_SCOPE)
    return()
  endif()
  file(READ "${page}" text)
  # [text](target) counts as text; [ ] ; and \ are punctuation, and would upset the list.
  string(REGEX REPLACE "\\]\\([^)]*\\)" "" text "${text}")
  string(REGEX REPLACE "[][;\\]" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(anchors "")
  set(fenced FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^ ? ? ?(```|~~~)")
      if(fenced)
        set(fenced FALSE)
      else()
        set(fenced TRUE)
      endif()
    elseif(NOT fenced AND line MATCHES "^ ? ? ?#+[ \t]+(.*)$")
      string(REGEX REPLACE "[ \t]+#+[ \t]*$" "" slug "${CMAKE_MATCH_1}")
      string(STRIP "${slug}" slug)
      string(TOLOWER "${slug}" slug)
      string(REGEX REPLACE "[!-,./:-@[-^`{-~]" "" slug "${slug}")
      foreach(mark "’" "‘" "“" "”" "—" "–" "…")
        string(REPLACE "${mark}" "" slug "${slug}")
      endforeach()
      string(REPLACE " " "-" slug "${slug}")
      set(unique "${slug}")
      set(n 0)
      while("${unique}" IN_LIST anchors)
        math(EXPR n "${n} + 1")
        set(unique "${slug}-${n}")
      endwhile()
      list(APPEND anchors "${unique}")
    endif()
  endforeach()
  set(anchors_${page} "${anchors}" PARENT_SCOPE)
  set(${out} "${anchors}" PARENT_SCOPE)
endfunction()

# --- Links -----------------------------------------------------------------------------------
file(GLOB pages ${ROOT}/README.md ${ROOT}/docs/*.md)
set(links 0)
set(anchored 0)
foreach(page ${pages})
  get_filename_component(folder ${page} DIRECTORY)
  file(RELATIVE_PATH shown ${ROOT} ${page})
  # Inline links and images: ](target) or ](target "title"). The link marker becomes a plain
  # word before the lines are split, which drops the square brackets.
  file(READ ${page} text)
  string(REPLACE "](" "@LINK@(" text "${text}")
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(line 0)
  foreach(text IN LISTS lines)
    math(EXPR line "${line} + 1")
    string(REGEX MATCHALL "@LINK@\\([^) ]+" found "${text}")
    foreach(link ${found})
      string(REGEX REPLACE "^@LINK@\\(" "" target "${link}")
      if(target MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:")
        continue()
      endif()
      string(REGEX MATCH "#.*$" anchor "${target}")
      string(REGEX REPLACE "#.*$" "" target "${target}")
      if(target STREQUAL "")
        set(into "${page}")
      else()
        math(EXPR links "${links} + 1")
        if(NOT EXISTS "${folder}/${target}")
          string(APPEND problems "\n  ${shown}:${line}: link to a missing file: ${target}")
          continue()
        endif()
        get_filename_component(into "${folder}/${target}" ABSOLUTE)
      endif()
      # Only a Markdown page's anchors can be known here.
      if(anchor AND into MATCHES "\\.md$")
        math(EXPR anchored "${anchored} + 1")
        string(SUBSTRING "${anchor}" 1 -1 anchor)
        page_anchors("${into}" anchors)
        if(NOT anchor IN_LIST anchors)
          string(APPEND problems "\n  ${shown}:${line}: no heading for the anchor: ${target}#${anchor}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(links EQUAL 0)
  message(FATAL_ERROR "No relative links found in ${ROOT}/README.md and docs/*.md")
endif()

# --- Paths -----------------------------------------------------------------------------------
# A repository path is a word that starts with one of the top folders and a /, or is one of the
# top files (./run and ./check only with their ./ in a comment, where "run" and "check" are
# words). The list is written out, not read from ROOT, so that a folder that goes away leaves its
# mentions flagged rather than unchecked; build folders (build*/, dist/) are not in it. A word
# may be followed by :line, #anchor or punctuation; one with a wildcard, a brace or a placeholder
# (* ? { < $, or a lone capital as in results-N.json) stands for many paths and is skipped. A
# path without an extension may name a pair of files (tests/support/AppProcess: .h and .cpp).
set(top_folders "scene|view|app|tests|bench|guide|docs|cmake|scripts|packaging|sanitizers|\\.ci")
set(top_files "README\\.md|CMakeLists\\.txt|CMakePresets\\.json|vcpkg\\.json")
set(path_regex
    "(^|[ \t(\"'`,=])(\\./(run|check)|(\\./)?((${top_folders})/|${top_files}))[^ \t\n()\"'`,=]*")
set(paths 0)

# Checks every repository path in TEXT, which is on LINE of FILE (relative to ROOT). A function,
# not a macro: a macro would expand the ${...} that comments of CMake files hold.
function(check_paths text file line)
  string(REGEX MATCHALL "${path_regex}" candidates "${text}")
  foreach(path IN LISTS candidates)
    string(REGEX REPLACE "^[ \t(\"'`,=]" "" path "${path}")
    string(REGEX REPLACE "[:#].*$" "" path "${path}")
    string(REGEX REPLACE "[.!?]+$" "" path "${path}")
    string(REGEX REPLACE "^\\./" "" path "${path}")
    if(path MATCHES "[*?{}<>$]|(^|[^A-Za-z0-9])[A-Z]([^A-Za-z0-9]|$)"
       OR NOT path MATCHES "/|^(${top_files}|run|check)$")
      continue() # a pattern, or a longer word that starts like a top file (./running)
    endif()
    math(EXPR paths "${paths} + 1")
    if(NOT EXISTS "${ROOT}/${path}")
      file(GLOB pair "${ROOT}/${path}.*")
      if(NOT pair OR path MATCHES "\\.[^/]*$")
        string(APPEND problems "\n  ${file}:${line}: no such path: ${path}")
      endif()
    endif()
  endforeach()
  set(paths ${paths} PARENT_SCOPE)
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# In the documents: whatever is between backticks, across lines too (a fenced block is too, as
# ``` splits into empty spans around it). A span that is just run or check names the script.
file(GLOB documents ${ROOT}/README.md ${ROOT}/docs/*.md ${ROOT}/packaging/windows/README.txt)
foreach(document ${documents})
  file(RELATIVE_PATH shown ${ROOT} ${document})
  file(READ ${document} text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "`" ";" spans "${text}")
  set(line 1)
  set(inside FALSE)
  foreach(span IN LISTS spans)
    if(inside)
      string(REGEX REPLACE "^[ \t]*(run|check)[ \t]*$" "./\\1" span "${span}")
      check_paths("${span}" "${shown}" "${line}")
      set(inside FALSE)
    else()
      set(inside TRUE)
    endif()
    string(REGEX MATCHALL "\n" breaks "${span}")
    list(LENGTH breaks n)
    math(EXPR line "${line} + ${n}")
  endforeach()
endforeach()

# In our code's comments: after // in C and C++ files, after a # that starts a word elsewhere
# (CMake, shell: $# and ${#x} are not comments).
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     ${ROOT}/scene/* ${ROOT}/view/* ${ROOT}/app/* ${ROOT}/tests/* ${ROOT}/bench/* ${ROOT}/guide/*
     ${ROOT}/sanitizers/* ${ROOT}/cmake/* ${ROOT}/scripts/* ${ROOT}/.ci/* ${ROOT}/packaging/*)
list(APPEND sources ${ROOT}/CMakeLists.txt ${ROOT}/run ${ROOT}/check)
set(commented 0)
foreach(source ${sources})
  file(RELATIVE_PATH shown ${ROOT} ${source})
  if(shown MATCHES "\\.(cpp|h|c)$")
    set(comment "()//(.*)$")
  elseif(shown MATCHES "(^|/)CMakeLists\\.txt$|\\.(cmake|sh|supp)$|^(\\.ci/[^/]*|run|check)$")
    set(comment "(^|[ \t])#(.*)$")
  else()
    continue() # images, data, and packaging files other than CMake's
  endif()
  math(EXPR commented "${commented} + 1")
  read_lines("${source}" lines)
  set(line 0)
  foreach(text IN LISTS lines)
    math(EXPR line "${line} + 1")
    if(text MATCHES "${comment}")
      check_paths(" ${CMAKE_MATCH_2}" "${shown}" "${line}")
    endif()
  endforeach()
endforeach()

# --- Roles -----------------------------------------------------------------------------------
# The roles are the keys of role_packages in scripts/lib/common.sh. The section of
# docs/building.md on them names each in backticks or in its table, whose rows read
# | `script` | role, role |: a row's roles are those the script passes to ensure_roles, all its
# calls together. A call whose roles are not plain words (a variable, "$@") cannot be compared.
file(READ ${ROOT}/scripts/lib/common.sh text)
string(REGEX MATCH "declare -A role_packages=\\(([^)]*)\n\\)" block "${text}")
string(REGEX MATCHALL "\n[ \t]*\\[[A-Za-z0-9_-]+\\]=" keys "${CMAKE_MATCH_1}")
string(REGEX REPLACE "[][=\n \t]+" ";" keys "${keys}")
list(REMOVE_ITEM keys "")
if(NOT keys)
  message(FATAL_ERROR "No role_packages in ${ROOT}/scripts/lib/common.sh")
endif()
file(READ ${ROOT}/docs/building.md text)
string(REGEX MATCH "\n## What each role needs on Debian\n(.*)" section "${text}")
string(REGEX REPLACE "\n## .*" "" section "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\n\\| `[^`|]+` \\|[^|\n]*\\|" rows "${section}")
if(NOT rows)
  message(FATAL_ERROR "No table of roles under \"What each role needs on Debian\" in docs/building.md")
endif()
string(REGEX MATCHALL "`[^`]+`" named "${section}")
string(REPLACE "`" "" named "${named}")
foreach(row ${rows})
  string(REGEX MATCH "`((\\./)?([^`]+))` \\|([^|]*)\\|" row "${row}")
  set(shown "${CMAKE_MATCH_1}")
  set(script "${CMAKE_MATCH_3}")
  string(REGEX REPLACE "[ ,]+" ";" documented "${CMAKE_MATCH_4}")
  list(REMOVE_ITEM documented "")
  list(APPEND named ${documented})
  foreach(role ${documented})
    if(NOT role IN_LIST keys)
      string(APPEND problems "\n  docs/building.md: ${shown}'s row names a role common.sh lacks: ${role}")
    endif()
  endforeach()
  if(NOT EXISTS ${ROOT}/${script})
    string(APPEND problems "\n  docs/building.md: the table of roles names a missing script: ${script}")
    continue()
  endif()
  read_lines(${ROOT}/${script} lines)
  set(asked "")
  set(calls 0)
  set(readable TRUE)
  foreach(text IN LISTS lines)
    string(REGEX REPLACE "(^|[ \t])#.*$" "" text "${text}")
    if(text MATCHES "(^|[ \t&|(])ensure_roles([^(A-Za-z0-9_-].*|)$")
      math(EXPR calls "${calls} + 1")
      string(REGEX REPLACE "[<>|&)].*$" "" text "${CMAKE_MATCH_2}")
      string(REGEX REPLACE "[ \t]+" ";" text "${text}")
      list(REMOVE_ITEM text "")
      if(text MATCHES "[$\"'`]")
        string(REPLACE ";" " " text "${text}")
        string(APPEND problems "\n  ${script}: roles not readable here: ensure_roles ${text}")
        set(readable FALSE)
      endif()
      list(APPEND asked ${text})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES asked)
  list(SORT asked)
  list(REMOVE_DUPLICATES documented)
  list(SORT documented)
  if(calls EQUAL 0)
    string(APPEND problems "\n  ${script}: no ensure_roles call, yet docs/building.md gives it roles")
  elseif(readable AND NOT asked STREQUAL documented)
    string(REPLACE ";" ", " asked "${asked}")
    string(REPLACE ";" ", " documented "${documented}")
    string(APPEND problems
           "\n  docs/building.md: ${shown} asks for ${asked}; its row says ${documented}")
  endif()
endforeach()
foreach(key ${keys})
  if(NOT key IN_LIST named)
    string(APPEND problems "\n  docs/building.md: the role ${key} of scripts/lib/common.sh is not named")
  endif()
endforeach()
list(LENGTH keys roles)
list(LENGTH rows scripts)

if(problems)
  message(FATAL_ERROR "The documents and the repository disagree:${problems}")
endif()
message(STATUS "${links} relative links to files that exist, ${anchored} anchors to headings; "
               "${paths} repository paths in the documents and ${commented} files' comments "
               "exist; ${roles} roles named, ${scripts} scripts' roles as documented")
