# SPDX-License-Identifier: MIT
# How desktops see nvr-planner: its desktop entry, AppStream metadata and icon, installed beside
# the calculator's, and the checks that they validate. Included from planner/CMakeLists.txt.

# Desktop file, icon and metainfo are all named after NVR_PLANNER_APP_ID (cmake/NvrPackaging.cmake).

set(_planner_desktop "${CMAKE_CURRENT_BINARY_DIR}/${NVR_PLANNER_APP_ID}.desktop")
set(_planner_metainfo "${CMAKE_CURRENT_BINARY_DIR}/${NVR_PLANNER_APP_ID}.metainfo.xml")
configure_file("${PROJECT_SOURCE_DIR}/packaging/nvr-planner.desktop.in" "${_planner_desktop}"
               @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/nvr-planner.metainfo.xml.in"
               "${_planner_metainfo}" @ONLY)

install(FILES "${_planner_desktop}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_planner_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# The planner shows the calculator's artwork: one family of programs.
set(_planner_icons "${PROJECT_SOURCE_DIR}/res/icons")
foreach(_size 16 24 32 48 64 72 96 128 256)
    install(FILES "${_planner_icons}/calculator-${_size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
            RENAME "${NVR_PLANNER_APP_ID}.png")
endforeach()
install(FILES "${_planner_icons}/calculator.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${NVR_PLANNER_APP_ID}.svg")

if(BUILD_TESTING)
    find_program(NVR_DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(NVR_APPSTREAMCLI appstreamcli)
    if(NVR_DESKTOP_FILE_VALIDATE)
        add_test(NAME packaging.planner_desktop_entry_validates
                 COMMAND "${NVR_DESKTOP_FILE_VALIDATE}" "${_planner_desktop}")
        # desktop-file-validate exits 0 on warnings too; a warning is a fault here.
        set_tests_properties(packaging.planner_desktop_entry_validates
                             PROPERTIES FAIL_REGULAR_EXPRESSION "error:|warning:")
    endif()
    if(NVR_APPSTREAMCLI)
        add_test(NAME packaging.planner_metainfo_validates
                 COMMAND "${NVR_APPSTREAMCLI}" validate --no-net "${_planner_metainfo}")
    endif()
endif()
