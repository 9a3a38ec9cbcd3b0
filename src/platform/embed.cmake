# Turns one file into a C++ byte array.
# cmake -DIN=file -DOUT=file.cpp -DNAME=symbol -P embed.cmake
# defines: extern const unsigned char NAME[]; extern const unsigned long NAME_size;
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# 16 bytes a line keeps the generated file readable and the compiler quick.
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
get_filename_component(base "${IN}" NAME)
file(WRITE "${OUT}"
  "// Generated from ${base} at build time; do not edit.\n"
  "extern const unsigned char ${NAME}[] = {\n${bytes}\n};\n"
  "extern const unsigned long ${NAME}_size = ${size};\n")
