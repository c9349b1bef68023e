# The program's icon for Windows, drawn from the one SVG the Linux package installs: a PNG for
# the windows (Qt's SVG module is not part of the Windows build) and an .ico of the sizes
# Explorer shows for the exe, the Start menu entry and the design files.
find_program(FORMCUTTER_CONVERT convert REQUIRED)
find_program(FORMCUTTER_ICOTOOL icotool REQUIRED)
set(icon_svg ${PROJECT_SOURCE_DIR}/packaging/formcutter.svg)
set(icon_dir ${PROJECT_BINARY_DIR}/icon)
set(FORMCUTTER_ICON_PNG ${icon_dir}/formcutter.png)
set(FORMCUTTER_ICON ${icon_dir}/formcutter.ico)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon_svg})
if(NOT EXISTS ${FORMCUTTER_ICON} OR ${icon_svg} IS_NEWER_THAN ${FORMCUTTER_ICON})
  file(MAKE_DIRECTORY ${icon_dir})
  set(pngs)
  foreach(size 16 24 32 48 64 256)
    # the SVG is 64 units wide: drawn at the density that makes it SIZE pixels
    math(EXPR density "96 * ${size} / 64")
    execute_process(COMMAND ${FORMCUTTER_CONVERT} -background none -density ${density} ${icon_svg}
                            -resize ${size}x${size} png32:${icon_dir}/formcutter-${size}.png
                    COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND pngs ${icon_dir}/formcutter-${size}.png)
  endforeach()
  execute_process(COMMAND ${FORMCUTTER_ICOTOOL} -c -o ${FORMCUTTER_ICON} ${pngs} COMMAND_ERROR_IS_FATAL ANY)
  file(COPY_FILE ${icon_dir}/formcutter-256.png ${FORMCUTTER_ICON_PNG})
endif()
