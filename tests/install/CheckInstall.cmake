# Installs the build into PREFIX and checks that a desktop finds everything it needs there.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(f bin/formcutter share/applications/formcutter.desktop
          share/icons/hicolor/scalable/apps/formcutter.svg share/mime/packages/formcutter.xml
          share/metainfo/org.example.formcutter.metainfo.xml share/man/man1/formcutter.1.gz
          share/doc/formcutter/copyright share/doc/formcutter/changelog.gz
          share/doc/formcutter/guide.md share/doc/formcutter/screenshots/11-editor.png)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
execute_process(COMMAND test -x "${PREFIX}/bin/formcutter" RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
  message(FATAL_ERROR "bin/formcutter is not executable")
endif()
file(READ "${PREFIX}/share/applications/formcutter.desktop" entry)
foreach(line "Name=Расчет фасонных резцов" "Exec=formcutter" "Icon=formcutter" "Comment[ru]=")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks '${line}'")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
