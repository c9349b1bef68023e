# Fails when a source differs from what clang-format makes of it with the repository's
# .clang-format, and names each place. Run by CTest: cmake -DCLANG_FORMAT=... -DSOURCE_DIR=...
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format is not installed: scripts/install-deps.sh test installs it")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
# Each major version formats some constructs its own way; CI's is the one the tree follows.
if(NOT version MATCHES "version 14\\.")
  message(FATAL_ERROR "the tree is formatted with clang-format 14; ${CLANG_FORMAT} is: ${version}")
endif()

set(sources "")
foreach(dir app cad core drawing files ui tests benchmarks fuzz tools)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  list(APPEND sources ${found})
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE result ERROR_VARIABLE complaints)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${complaints}\nSources not formatted: run clang-format -i on the files named above.")
endif()
