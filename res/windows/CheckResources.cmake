# SPDX-License-Identifier: MIT
# Compiles the resource script with windres, turns the result back into a script and checks what a
# Windows build would carry: both icon groups with all nine 32-bit images, the version block and
# the manifest.
# Run with cmake -P; WINDRES, PREPROCESSOR, SCRIPT, INCLUDES, OUT and VERSION are given with -D.

file(MAKE_DIRECTORY "${OUT}")
set(_res "${OUT}/resources.res")
set(_dump "${OUT}/resources-dump.rc")
set(_includes)
foreach(_dir IN LISTS INCLUDES)
    list(APPEND _includes "--include-dir=${_dir}")
endforeach()

# The host compiler preprocesses: the script needs none of the Windows SDK headers.
execute_process(COMMAND "${WINDRES}" "--preprocessor=${PREPROCESSOR}" --preprocessor-arg=-E
                        --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED ${_includes}
                        --input "${SCRIPT}" --output-format=coff --output "${_res}"
                RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "windres could not compile ${SCRIPT}")
endif()
execute_process(COMMAND "${WINDRES}" --input-format=coff --input "${_res}" --output-format=rc
                        --output "${_dump}"
                RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
    message(FATAL_ERROR "windres could not read back ${_res}")
endif()
file(READ "${_dump}" _text)

set(_faults)
function(expect haystack needle what)
    string(FIND "${haystack}" "${needle}" _at)
    if(_at EQUAL -1)
        set(_faults "${_faults}\n  ${what}: no '${needle}'" PARENT_SCOPE)
    endif()
endfunction()

# windres writes an icon group entry's width and height as octal escapes, 256 as 0.
foreach(_group 120 129)
    string(FIND "${_text}" "\n${_group} 14 /* RT_GROUP_ICON */" _start)
    if(_start EQUAL -1)
        string(APPEND _faults "\n  icon group ${_group} is missing")
        continue()
    endif()
    string(SUBSTRING "${_text}" ${_start} -1 _block)
    string(FIND "${_block}" "\nEND" _end)
    string(SUBSTRING "${_block}" 0 ${_end} _block)
    expect("${_block}" "0, 1, 9," "icon group ${_group} with nine images")
    foreach(_size 256 128 96 72 64 48 32 24 16)
        math(EXPR _byte "${_size} % 256")
        math(EXPR _d1 "${_byte} / 64")
        math(EXPR _d2 "${_byte} / 8 % 8")
        math(EXPR _d3 "${_byte} % 8")
        set(_octal "\\${_d1}${_d2}${_d3}")
        expect("${_block}" "\"${_octal}${_octal}\\000\\000\", 1, 32,"
               "icon group ${_group}, ${_size} px at 32 bits")
    endforeach()
endforeach()

string(REPLACE "." ", " _version "${VERSION}, 0")
foreach(_line
        "FILEVERSION ${_version}\n" "PRODUCTVERSION ${_version}\n" "FILEFLAGSMASK 0x3f\n"
        "FILEOS 0x4\n" "FILETYPE 0x1\n" "BLOCK \"040904B0\""
        "VALUE \"FileDescription\", \"ORVAN Recording Estimator\"\n"
        "VALUE \"FileVersion\", \"${_version}\"\n"
        "VALUE \"InternalName\", \"ORVAN Recording Estimator\"\n"
        "VALUE \"OriginalFilename\", \"ORVAN Recording Estimator.EXE\"\n"
        "VALUE \"ProductName\", \"ORVAN Recording Size Estimate Application\"\n"
        "VALUE \"ProductVersion\", \"${_version}\"\n"
        "VALUE \"Translation\", 0x409, 1200\n")
    expect("${_text}" "${_line}" "version block")
endforeach()
# windres leaves out a FILEFLAGS line when the flags are 0.
if(_text MATCHES "FILEFLAGS 0x")
    string(APPEND _faults "\n  version block: file flags are set")
endif()

expect("${_text}" "1 24 /* RT_MANIFEST */" "manifest resource")
expect("${_text}" "level=\"\"asInvoker\"\" uiAccess=\"\"false\"\"" "manifest")
if(_text MATCHES "Common-Controls|<dependency")
    string(APPEND _faults "\n  manifest: asks for another common-controls library")
endif()

if(_faults)
    message(FATAL_ERROR "${SCRIPT} compiled, but:${_faults}")
endif()
message(STATUS "${SCRIPT}: icon groups 120 and 129, version ${VERSION}.0 and manifest as expected")
