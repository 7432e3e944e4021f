# SPDX-License-Identifier: MIT
# Installs the build into a staging root as the package would (prefix /usr) and checks that a desktop
# finds what it needs there: the program the menu entry starts, the icon it names in every size,
# metadata that agrees with both, and the manual page, copyright file and changelog Debian asks for;
# and that a user finds the plan files' schema and the example plans through every manual page.
# Run with cmake -P; BUILD_DIR, STAGE, SOURCE_DIR, APP_ID, ICON_SIZES, DATADIR (the data folder under
# the prefix) and FULL_DATADIR (the same as the manual pages name it) are given with -D,
# APPSTREAMCLI may be.

file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${STAGE}"
                        "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
                RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${_result}")
endif()

set(_share "${STAGE}/usr/share")
set(_desktop "${_share}/applications/${APP_ID}.desktop")
foreach(_file "${_desktop}" "${_share}/metainfo/${APP_ID}.metainfo.xml"
              "${_share}/icons/hicolor/scalable/apps/${APP_ID}.svg"
              "${_share}/man/man1/nvr-calculator.1.gz" "${_share}/doc/nvr-calculator/copyright"
              "${_share}/doc/nvr-calculator/changelog.gz"
              "${STAGE}/usr/bin/nvr-estimate" "${_share}/man/man1/nvr-estimate.1.gz"
              "${STAGE}/usr/bin/nvr-planner" "${_share}/man/man1/nvr-planner.1.gz")
    if(NOT EXISTS "${_file}")
        message(FATAL_ERROR "not installed: ${_file}")
    endif()
endforeach()

# The schema and every example plan; an example that names its schema ("$schema") names the
# installed one.
set(_data "${STAGE}/usr/${DATADIR}")
if(NOT EXISTS "${_data}/plan.schema.json")
    message(FATAL_ERROR "the plan files' schema is not installed in ${_data}")
endif()
file(GLOB _sources RELATIVE "${SOURCE_DIR}/docs/examples" "${SOURCE_DIR}/docs/examples/*.json")
if(NOT _sources)
    message(FATAL_ERROR "no example plans in ${SOURCE_DIR}/docs/examples")
endif()
foreach(_example IN LISTS _sources)
    set(_installed "${_data}/examples/${_example}")
    if(NOT EXISTS "${_installed}")
        message(FATAL_ERROR "example plan not installed: ${_installed}")
    endif()
    file(READ "${_installed}" _text)
    string(JSON _schema ERROR_VARIABLE _error GET "${_text}" "$schema")
    if(NOT _error AND NOT EXISTS "${_data}/examples/${_schema}")
        message(FATAL_ERROR "${_installed}: its \"$schema\" '${_schema}' is no installed file")
    endif()
endforeach()

# Each program's manual page names the other two and where the examples are.
find_program(_gzip gzip REQUIRED)
foreach(_program nvr-calculator nvr-estimate nvr-planner)
    execute_process(COMMAND "${_gzip}" -dc "${_share}/man/man1/${_program}.1.gz"
                    OUTPUT_VARIABLE _page RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "cannot read the manual page of ${_program}")
    endif()
    string(REGEX MATCH "\n\\.SH SEE ALSO\n.*" _see_also "${_page}")
    foreach(_other nvr-calculator nvr-estimate nvr-planner)
        if(NOT _other STREQUAL _program AND NOT _see_also MATCHES "\n\\.BR ${_other} \\(1\\)")
            message(FATAL_ERROR "${_program}(1): its SEE ALSO does not name ${_other}(1)")
        endif()
    endforeach()
    string(FIND "${_see_also}" "${FULL_DATADIR}/examples/" _at)
    if(_at EQUAL -1)
        message(FATAL_ERROR "${_program}(1): its SEE ALSO does not name ${FULL_DATADIR}/examples/")
    endif()
endforeach()

# The menu entry must start a program that is installed, under the name it gives.
file(STRINGS "${_desktop}" _exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" _exec "${_exec}")
execute_process(COMMAND test -x "${STAGE}/usr/bin/${_exec}" RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "the desktop entry starts '${_exec}', which is not an installed program")
endif()

# On X11 desktops match a window to its entry by WM_CLASS, which Qt takes from the program's name.
file(STRINGS "${_desktop}" _wm_class REGEX "^StartupWMClass=")
if(NOT _wm_class STREQUAL "StartupWMClass=${_exec}")
    message(FATAL_ERROR "the desktop entry's '${_wm_class}' does not name the program '${_exec}'")
endif()

# Each hicolor size directory must hold a 32-bit RGBA picture of that very size, named as the entry's Icon.
file(STRINGS "${_desktop}" _icon REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" _icon "${_icon}")
foreach(_size IN LISTS ICON_SIZES)
    set(_png "${_share}/icons/hicolor/${_size}x${_size}/apps/${_icon}.png")
    if(NOT EXISTS "${_png}")
        message(FATAL_ERROR "icon '${_icon}' missing at ${_size} px: ${_png}")
    endif()
    # PNG header: width and height at byte 16, then bit depth and colour type (6 = RGBA).
    file(READ "${_png}" _header OFFSET 16 LIMIT 10 HEX)
    string(SUBSTRING "${_header}" 0 8 _width)
    string(SUBSTRING "${_header}" 8 8 _height)
    string(SUBSTRING "${_header}" 16 4 _format)
    math(EXPR _width "0x${_width}")
    math(EXPR _height "0x${_height}")
    if(NOT _width EQUAL _size OR NOT _height EQUAL _size OR NOT _format STREQUAL "0806")
        message(FATAL_ERROR "${_png} is ${_width}x${_height} (depth, type ${_format}); "
                            "expected ${_size}x${_size} 8-bit RGBA")
    endif()
endforeach()

if(APPSTREAMCLI)
    # Checks the metadata together with the desktop entry and icons it points to.
    execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${STAGE}"
                    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
    message("${_out}")
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "appstreamcli validate-tree failed")
    endif()
endif()
