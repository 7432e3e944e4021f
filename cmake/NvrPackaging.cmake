# SPDX-License-Identifier: MIT
# Helpers for what the package carries besides the programs themselves: manual pages and desktop
# entries, each installed as Debian wants it and checked as a distribution would check it. Every
# program of the project installs through these, so all of it lands in the one .deb that
# tools/build-package.sh builds and tools/ci.d/package.sh runs lintian on.

include_guard(GLOBAL)

find_program(NVR_GZIP gzip REQUIRED)
find_program(NVR_MAN man)
find_program(NVR_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(NVR_APPSTREAMCLI appstreamcli)

# The name of the Debian package, and where it keeps its copyright file and changelog.
set(NVR_PACKAGE_NAME "nvr-calculator")
set(NVR_PACKAGE_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/${NVR_PACKAGE_NAME}")
# The package's own data: the plan files' JSON Schema and the example plans beside it (their
# "$schema" is "../plan.schema.json"). Outside /usr/share/doc, which minimal systems leave out.
set(NVR_PACKAGE_DATADIR "${CMAKE_INSTALL_DATADIR}/${NVR_PACKAGE_NAME}")
# Where the manual pages say the schema and examples are, under the prefix the build installs to.
set(NVR_PACKAGE_FULL_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}/${NVR_PACKAGE_NAME}")
# The date of this release (PROJECT_VERSION), as the changelog, metainfo and manual pages give it.
set(NVR_RELEASE_DATE "2026-12-16")
# The calculator's AppStream component id (lowercase reverse-DNS, naming no company). Desktop
# file, icon and metainfo are all named after it, which is how desktops tie them up.
set(NVR_APP_ID "org.nvr_calculator.calculator")
# The planner's, of the same family.
set(NVR_PLANNER_APP_ID "org.nvr_calculator.planner")

# Compresses SOURCE into OUTPUT at build time, as part of the default build. gzip -9n: the best
# compression, which Debian asks of manual pages and changelogs, and no file name or time stamp in
# the header, so two builds of one commit give the same bytes.
function(nvr_gzip source output)
    string(MAKE_C_IDENTIFIER "gzip_${output}" _target)
    add_custom_command(OUTPUT "${output}"
                       COMMAND sh -c "\"$1\" -9n -c \"$2\" > \"$3\"" sh "${NVR_GZIP}" "${source}"
                               "${output}"
                       DEPENDS "${source}"
                       COMMENT "Compressing ${output}"
                       VERBATIM)
    add_custom_target(${_target} ALL DEPENDS "${output}")
endfunction()

# Installs a manual page, compressed, under the section its name ends in:
#   nvr_install_man_page(nvr-tool.1.in)
# The page is configured first (@PROJECT_VERSION@, @NVR_RELEASE_DATE@ and the like are filled in),
# and a test runs it through man as lintian does: any warning of groff or man fails it.
function(nvr_install_man_page source)
    get_filename_component(_source "${source}" ABSOLUTE)
    get_filename_component(_name "${_source}" NAME)
    string(REGEX REPLACE "\\.in$" "" _name "${_name}")
    if(NOT _name MATCHES "\\.([1-9])$")
        message(FATAL_ERROR "nvr_install_man_page: '${_name}' does not end in a section number")
    endif()
    set(_section "${CMAKE_MATCH_1}")
    set(_page "${CMAKE_CURRENT_BINARY_DIR}/man/${_name}")
    configure_file("${_source}" "${_page}" @ONLY)
    nvr_gzip("${_page}" "${_page}.gz")
    install(FILES "${_page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${_section}")
    if(BUILD_TESTING)
        if(NVR_MAN)
            add_test(NAME packaging.man_page.${_name}
                     COMMAND sh -c "out=$(\"$1\" --warnings -E UTF-8 -l -Tutf8 -Z \"$2\" 2>&1 >/dev/null)
                                    printf '%s' \"$out\"; [ -z \"$out\" ]"
                             sh "${NVR_MAN}" "${_page}")
            set_tests_properties(packaging.man_page.${_name} PROPERTIES ENVIRONMENT
                                 "LC_ALL=C.UTF-8;MANWIDTH=80")
        else()
            message(STATUS "man not found: the test of ${_name} is left out")
        endif()
    endif()
endfunction()

# Installs a desktop entry and its AppStream metadata, both named after the component ID:
#   nvr_install_desktop_entry(ID org.example.tool DESKTOP tool.desktop.in METAINFO tool.metainfo.xml.in)
# Both are configured first (@ID@ is the ID); tests validate them with desktop-file-validate and
# appstreamcli. Sets NVR_DESKTOP_FILE and NVR_METAINFO_FILE in the caller to the configured files.
function(nvr_install_desktop_entry)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "ID;DESKTOP;METAINFO" "")
    set(ID "${ARG_ID}")
    set(_desktop "${CMAKE_CURRENT_BINARY_DIR}/${ID}.desktop")
    set(_metainfo "${CMAKE_CURRENT_BINARY_DIR}/${ID}.metainfo.xml")
    configure_file("${ARG_DESKTOP}" "${_desktop}" @ONLY)
    configure_file("${ARG_METAINFO}" "${_metainfo}" @ONLY)
    install(FILES "${_desktop}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    set(NVR_DESKTOP_FILE "${_desktop}" PARENT_SCOPE)
    set(NVR_METAINFO_FILE "${_metainfo}" PARENT_SCOPE)
    if(NOT BUILD_TESTING)
        return()
    endif()
    if(NVR_DESKTOP_FILE_VALIDATE)
        add_test(NAME packaging.desktop_entry_validates.${ID}
                 COMMAND "${NVR_DESKTOP_FILE_VALIDATE}" "${_desktop}")
        # desktop-file-validate exits 0 on warnings too; a warning is a fault here.
        set_tests_properties(packaging.desktop_entry_validates.${ID}
                             PROPERTIES FAIL_REGULAR_EXPRESSION "error:|warning:")
    else()
        message(STATUS "desktop-file-validate not found: the test of ${ID}.desktop is left out")
    endif()
    if(NVR_APPSTREAMCLI)
        # --pedantic: the hints a software centre's reviewer would raise count as well.
        add_test(NAME packaging.metainfo_validates.${ID}
                 COMMAND "${NVR_APPSTREAMCLI}" validate --no-net --pedantic "${_metainfo}")
    else()
        message(STATUS "appstreamcli not found: the test of ${ID}.metainfo.xml is left out")
    endif()
endfunction()
