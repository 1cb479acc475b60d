# cmake -DSVG=... -DCOMMITTED=... -DWORK=... -DRSVG_CONVERT=... -DCONVERT=... -DPNG2ICNS=...
#   -P match-svg.cmake: renders the SVG icon into WORK as scripts/dev/icons.sh does and fails
# unless every image is byte for byte the committed one in COMMITTED. WORK is removed after.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DSVG=${SVG} -DDIR=${WORK} -DRSVG_CONVERT=${RSVG_CONVERT}
                        -DCONVERT=${CONVERT} -DPNG2ICNS=${PNG2ICNS}
                        -P ${COMMITTED}/render.cmake
                RESULT_VARIABLE status)
set(differ "")
file(GLOB made RELATIVE ${WORK} ${WORK}/*)
foreach(name ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${COMMITTED}/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${name})
  endif()
endforeach()
file(GLOB committed RELATIVE ${COMMITTED} ${COMMITTED}/loopline*)
file(REMOVE_RECURSE ${WORK})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rendering ${SVG} failed")
endif()
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "rendered ${made}, committed ${committed}")
endif()
if(differ)
  message(FATAL_ERROR "${differ} differ from what ${SVG} renders to: run scripts/dev/icons.sh")
endif()
message(STATUS "${made}: as the SVG renders them")
