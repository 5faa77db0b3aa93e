# Turns a fragment template into a C++ include holding its text as a NUL-terminated array.
# The file's final newline is not part of the fragment, so a file without one is refused.
# Usage: cmake -DIN=<file.skel> -DOUT=<file_skel.inc> -DNAME=<fragment> -P embed_skel.cmake
file(READ "${IN}" content HEX)
string(LENGTH "${content}" length)
if(length LESS 2)
  message(FATAL_ERROR "${IN}: a fragment file must end with a newline")
endif()
math(EXPR last "${length} - 2")
string(SUBSTRING "${content}" ${last} 2 final)
if(NOT final STREQUAL "0a")
  message(FATAL_ERROR "${IN}: a fragment file must end with a newline")
endif()
string(SUBSTRING "${content}" 0 ${last} content)
# Character literals, not integers: bytes above 0x7f must not narrow.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," body "${content}")
string(REPEAT "'[^']*'," 16 row)
string(REGEX REPLACE "(${row})" "\\1\n  " body "${body}")
file(WRITE "${OUT}" "// Generated from ${NAME}.skel; do not edit.\nstatic const char ${NAME}_skel_data[] = {\n  ${body}'\\0'};\n")
