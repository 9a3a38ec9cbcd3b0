# Regenerates the font table and fails when it differs from the checked-in one.
execute_process(COMMAND ${FONTGEN} ${OUT} helvR08=${FONT_DIR}/helvR08.pcf.gz helvB08=${FONT_DIR}/helvB08.pcf.gz
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fontgen failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${CHECKED_IN} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "src/platform/font_table.cpp is not what tools/fontgen makes; regenerate it:\n"
    "  build/tools/fontgen/fontgen src/platform/font_table.cpp helvR08=${FONT_DIR}/helvR08.pcf.gz helvB08=${FONT_DIR}/helvB08.pcf.gz")
endif()
