# cmake -DDIR=... -DOUT=... -P embed.cmake: writes the icon's committed RGBA images (DIR, made by
# scripts/dev/icons.sh) into the C++ file OUT as byte arrays. CMake alone, at build time.
set(sizes 16 32 48 64)
set(body "")
set(list "")
foreach(size ${sizes})
  file(READ ${DIR}/loopline-${size}.rgba hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR expected "${size} * ${size} * 8")
  if(NOT digits EQUAL expected)
    message(FATAL_ERROR "${DIR}/loopline-${size}.rgba is not ${size} x ${size} RGBA")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " hex "${hex}")
  string(APPEND body "const unsigned char icon${size}[] = {\n    ${hex}\n};\n")
  string(APPEND list "    {${size}, icon${size}},\n")
endforeach()
list(LENGTH sizes count)
file(WRITE ${OUT}.tmp
"// Made at build time from app/icon/loopline-*.rgba by app/icon/embed.cmake.\n"
"#include \"WindowIcon.h\"\n\nnamespace {\n${body}}  // namespace\n\n"
"const IconPixels windowIconPixels[] = {\n${list}};\nconst int windowIconCount = ${count};\n")
file(RENAME ${OUT}.tmp ${OUT})
