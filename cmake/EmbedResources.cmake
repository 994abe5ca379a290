# Script mode: writes OUTPUT, a C++ source with the files of MANIFEST (lines of
# "type|name|path") as byte arrays and the table that lists them.

file(STRINGS ${MANIFEST} lines)
set(arrays "")
set(entries "")
set(index 0)
foreach(line IN LISTS lines)
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 type)
  list(GET fields 1 name)
  list(GET fields 2 path)
  file(SIZE ${path} size)
  file(READ ${path} hex HEX)
  # A trailing zero keeps the array non-empty and texts terminated; it is not
  # counted in the size.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char resource${index}[] = {\n    ${bytes}0x00};\n")
  string(APPEND entries "    {\"${type}\", \"${name}\", resource${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}
"// Generated from the resource manifest; do not edit.
#include \"ZVFramework/Platform/EmbeddedResources.h\"

namespace
{

${arrays}
const ZV::Platform::ResourceEntry entries[] = {
${entries}};

} // namespace

std::span<const ZV::Platform::ResourceEntry> ZV::Platform::EmbeddedResources()
{
    return entries;
}
")
