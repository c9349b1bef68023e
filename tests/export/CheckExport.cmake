# Runs the batch on the shipped examples (a circular and a prismatic cutter, one with tolerance
# classes) and reads the outputs back with the Python readers.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(folders "")
foreach(example stepped-shaft twenty-segments classed-shaft)
  execute_process(COMMAND ${PROGRAM} --batch ${EXAMPLES}/${example}.fcut --out ${OUT}/${example}
                  RESULT_VARIABLE exit_code ERROR_VARIABLE errors)
  if(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "batch run of ${example} exited with ${exit_code}: ${errors}")
  endif()
  list(APPEND folders ${OUT}/${example})
endforeach()
# the prismatic example with extra edges beyond both ends, which the cutter's files carry
file(READ ${EXAMPLES}/twenty-segments.fcut design)
string(REPLACE "\"axial\":" "\"body\": {\"leftEdgeWidth\": \"2\", \"leftEdgeAngle\": \"30\", \"rightEdgeWidth\": \"1.5\"},\n    \"axial\":"
       design "${design}")
file(WRITE ${OUT}/edged.fcut "${design}")
execute_process(COMMAND ${PROGRAM} --batch ${OUT}/edged.fcut --out ${OUT}/edged
                RESULT_VARIABLE exit_code ERROR_VARIABLE errors)
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "batch run of the edged design exited with ${exit_code}: ${errors}")
endif()
list(APPEND folders ${OUT}/edged)
# with LibreCAD's fonts beside it, the drawings' texts are checked against the glyphs it draws
set(fonts "")
if(LIBRECAD)
  get_filename_component(bin ${LIBRECAD} DIRECTORY)
  get_filename_component(librecad_fonts ${bin}/../share/librecad/fonts ABSOLUTE)
  if(IS_DIRECTORY ${librecad_fonts})
    set(fonts --librecad-fonts ${librecad_fonts})
  endif()
endif()
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${fonts} ${folders} RESULT_VARIABLE exit_code)
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "the exports do not read back")
endif()
# LibreCAD reads the drawings as a CAD user's program does: each must print without a message
# beyond its start-up lines
if(LIBRECAD)
  foreach(folder ${folders})
    foreach(dxf drawing template counter-template part cutter)
      # it prints beside the drawing, under the drawing's name
      file(REMOVE ${folder}/${dxf}.pdf)
      execute_process(COMMAND ${LIBRECAD} dxf2pdf ${folder}/${dxf}.dxf
                      RESULT_VARIABLE exit_code OUTPUT_VARIABLE said ERROR_VARIABLE said)
      string(REGEX REPLACE "RS_DEBUG::setLevel[^\n]*\n|QStandardPaths:[^\n]*\n|Printing [^\n]*\n"
             "" said "${said}")
      string(STRIP "${said}" said)
      if(NOT exit_code EQUAL 0 OR NOT said STREQUAL "" OR NOT EXISTS ${folder}/${dxf}.pdf)
        message(FATAL_ERROR "LibreCAD on ${folder}/${dxf}.dxf: exit ${exit_code}: ${said}")
      endif()
    endforeach()
  endforeach()
endif()
