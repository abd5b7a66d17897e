# Writes a C++ source holding the bytes of a text file as a string:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<NAME> -DNAMESPACE=<ns> -P EmbedText.cmake
# defines `extern const char NAME[]` (the text, then a terminating zero) and `extern const std::size_t NAME_SIZE`.
foreach(required INPUT OUTPUT SYMBOL NAMESPACE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "EmbedText.cmake needs -D${required}=...")
  endif()
endforeach()

file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
# Every byte as an escape, 32 to a line; adjacent literals join after escapes are read, so no escape runs on.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${bytes}")
# CMake's expressions have no {n}: the 32 escapes of a line are spelt out.
set(line "")
foreach(i RANGE 1 32)
  string(APPEND line "\\\\x[0-9a-f][0-9a-f]")
endforeach()
string(REGEX REPLACE "(${line})" "\\1\"\n    \"" escaped "${escaped}")
get_filename_component(name "${INPUT}" NAME)

file(WRITE "${OUTPUT}.tmp"
"// Made by EmbedText.cmake from ${name} at build time; edit that file, not this one.
#include <cstddef>

namespace ${NAMESPACE} {

extern const char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}_SIZE;

const char ${SYMBOL}[] =
    \"${escaped}\";
const std::size_t ${SYMBOL}_SIZE = ${size};

} // namespace ${NAMESPACE}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
