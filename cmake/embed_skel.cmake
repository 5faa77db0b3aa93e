# Turns a fragment template into a C++ include holding its text as a byte array.
# Usage: cmake -DIN=<file.skel> -DOUT=<file_skel.inc> -DNAME=<fragment> -P embed_skel.cmake
file(READ "${IN}" content HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${content}")
file(WRITE "${OUT}" "// Generated from ${NAME}.skel; do not edit.\nstatic const char ${NAME}_skel_data[] = {${body}0x00};\n")
