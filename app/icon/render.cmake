# cmake -DSVG=... -DDIR=... -DRSVG_CONVERT=... -DCONVERT=... -DPNG2ICNS=... -P render.cmake:
# renders the SVG icon at the sizes desktops use into DIR, as raw RGBA (loopline-<size>.rgba,
# which the build embeds into the program), as one Windows icon file (loopline.ico) and as one
# macOS icon file (loopline.icns, for the application bundle). Run by scripts/dev/icons.sh, whose
# results are committed, and by the test that they still match the SVG.
set(sizes 16 32 48 64)
set(pngs "")
foreach(size ${sizes})
  set(png ${DIR}/loopline-${size}.png)
  set(raw ${DIR}/loopline-${size}.rgba)
  list(APPEND pngs ${png})
  execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${SVG}
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CONVERT} ${png} -depth 8 rgba:${raw} COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE ${raw} bytes)
  math(EXPR expected "${size} * ${size} * 4")
  if(NOT bytes EQUAL expected)
    message(FATAL_ERROR "${raw}: ${bytes} bytes, expected ${expected}")
  endif()
endforeach()
# Where ImageMagick stores an image as PNG, no time chunks: the same icon whenever it is made.
execute_process(COMMAND ${CONVERT} ${pngs} -define png:exclude-chunks=date,time ${DIR}/loopline.ico
                COMMAND_ERROR_IS_FATAL ANY)
# macOS takes its own sizes, up to 512.
set(icns_pngs "")
foreach(size 16 32 128 256 512)
  set(png ${DIR}/loopline-icns-${size}.png)
  list(APPEND icns_pngs ${png})
  execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${SVG}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND ${PNG2ICNS} ${DIR}/loopline.icns ${icns_pngs} OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${pngs} ${icns_pngs})
