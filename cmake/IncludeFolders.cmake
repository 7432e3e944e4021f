# SPDX-License-Identifier: MIT
# nvr_check_include_folders(TARGETS ...): fails the configure step unless each library keeps to
# its own folders: the targets that link it see <folder>/include alone (<folder> being where its
# CMakeLists.txt lies), and its C++ files lie in <folder>/include/<name>/ or <folder>/src/, none
# beside the CMakeLists.txt. So a source or private header in src/ is out of every other target's
# reach, and a library that includes another's headers has to link it.
function(nvr_check_include_folders)
    cmake_parse_arguments(PARSE_ARGV 0 _arg "" "" "TARGETS")
    foreach(_target IN LISTS _arg_TARGETS)
        get_target_property(_folder ${_target} SOURCE_DIR)
        get_target_property(_exported ${_target} INTERFACE_INCLUDE_DIRECTORIES)
        if(NOT _exported STREQUAL "${_folder}/include")
            message(FATAL_ERROR "${_target} must export its own ${_folder}/include alone, "
                                "not: ${_exported}")
        endif()
        file(GLOB _stray "${_folder}/*.h" "${_folder}/*.cpp")
        if(_stray)
            message(FATAL_ERROR "${_target}'s C++ files belong in include/ or src/, not beside its "
                                "CMakeLists.txt: ${_stray}")
        endif()
    endforeach()
endfunction()
