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
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${folders} RESULT_VARIABLE exit_code)
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "the exports do not read back")
endif()
