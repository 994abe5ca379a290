# Script mode: writes OUTPUT, the UTF-8 XML document INPUT as UTF-16 little-endian
# with a byte-order mark, its declaration saying encoding="UTF-16". ICONV is the
# converter; it refuses input that is not valid UTF-8.

file(READ ${INPUT} text)
set(declaration "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
string(FIND "${text}" "${declaration}" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "${INPUT} must begin with ${declaration}")
endif()
string(REPLACE "${declaration}" "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" text "${text}")
# U+FEFF in UTF-8; the converter turns it into the byte-order mark FF FE.
string(ASCII 239 187 191 bom)
file(WRITE ${OUTPUT}.utf8 "${bom}${text}")
execute_process(
  COMMAND ${ICONV} -f UTF-8 -t UTF-16LE ${OUTPUT}.utf8
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE result)
file(REMOVE ${OUTPUT}.utf8)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${INPUT} is not valid UTF-8")
endif()
