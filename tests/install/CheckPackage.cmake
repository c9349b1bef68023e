# Builds the .deb from BUILD_DIR into WORK_DIR and holds it to what a distribution checks:
# lintian (pedantic) and AppStream find nothing, the desktop entry validates, the design file
# type reaches the MIME database, and the program carries its hardening.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run_or_fail what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

function(require_tool variable name)
  find_program(${variable} ${name})
  if(NOT ${variable})
    message(FATAL_ERROR "${name} is not installed (scripts/install-deps.sh installs it)")
  endif()
endfunction()
require_tool(LINTIAN lintian)
require_tool(APPSTREAMCLI appstreamcli)
require_tool(DESKTOP_FILE_VALIDATE desktop-file-validate)
require_tool(UPDATE_MIME_DATABASE update-mime-database)

run_or_fail("cpack" "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
            -B "${WORK_DIR}")
file(GLOB deb "${WORK_DIR}/formcutter_*.deb")
list(LENGTH deb debs)
if(NOT debs EQUAL 1)
  message(FATAL_ERROR "expected one package in ${WORK_DIR}, found: ${deb}")
endif()

# Errors, warnings and pedantic remarks fail; of the informational tags, those that say the
# hardening or the stripping is missing fail too.
run_or_fail("lintian" "${LINTIAN}" --pedantic --display-experimental --display-info
            --fail-on error,warning,pedantic "${deb}")
string(REGEX MATCHALL "[^\n]*(hardening-|unstripped-)[^\n]*" weak "${output}")
if(weak)
  message(FATAL_ERROR "lintian: the program lacks hardening or stripping:\n${output}")
endif()
message(STATUS "lintian:\n${output}")

set(root "${WORK_DIR}/root")
run_or_fail("dpkg-deb -x" dpkg-deb -x "${deb}" "${root}")
run_or_fail("appstreamcli" "${APPSTREAMCLI}" validate-tree --no-net --pedantic "${root}")
# desktop-file-validate passes an entry with hints (two main categories, say): none is wanted.
run_or_fail("desktop-file-validate" "${DESKTOP_FILE_VALIDATE}"
            "${root}/usr/share/applications/formcutter.desktop")
if(NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()

file(READ "${root}/usr/share/applications/formcutter.desktop" entry)
foreach(line "Exec=formcutter %f" "MimeType=application/x-formcutter-design;"
             "Categories=Science;Engineering;")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks '${line}'")
  endif()
endforeach()

# The database built from the package's type alone maps *.fcut to the type the entry opens.
run_or_fail("update-mime-database" "${UPDATE_MIME_DATABASE}" "${root}/usr/share/mime")
file(READ "${root}/usr/share/mime/globs2" globs)
if(NOT globs MATCHES ":application/x-formcutter-design:\\*\\.fcut")
  message(FATAL_ERROR "the MIME database does not map *.fcut:\n${globs}")
endif()

# lintian checks fortification, read-only relocations and PIE; the stack protector shows as
# the program calling the C library's check.
run_or_fail("readelf" readelf --dyn-syms -W "${root}/usr/bin/formcutter")
if(NOT output MATCHES "__stack_chk_fail")
  message(FATAL_ERROR "usr/bin/formcutter is built without the stack protector")
endif()

# Each package is named once: the names given by hand beside those dpkg-shlibdeps finds.
run_or_fail("dpkg-deb -f" dpkg-deb -f "${deb}" Depends)
string(STRIP "${output}" depends)
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")
string(REPLACE ", " ";" names "${names}")
set(seen)
foreach(name IN LISTS names)
  if(name IN_LIST seen)
    message(FATAL_ERROR "the package depends on ${name} twice: ${depends}")
  endif()
  list(APPEND seen ${name})
endforeach()
foreach(needed qt6-qpa-plugins qt6-translations-l10n libqt6widgets6)
  if(NOT needed IN_LIST seen)
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
