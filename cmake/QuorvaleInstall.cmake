# Install layout and the files that go beside the built program.
#
# Installed (prefix /usr for the Debian package, /usr/local by default), in
# two components that become the two Debian packages:
#   cli: bin/quorvale-cli, share/man/man1/quorvale-cli.1, the shell
#        completions (share/bash-completion/completions/quorvale-cli,
#        share/zsh/vendor-completions/_quorvale-cli,
#        share/fish/vendor_completions.d/quorvale-cli.fish)
#   gui: bin/quorvale
#        share/quorvale/lang/*.ini                   language files
#        share/quorvale/help/                        the HTML manual (index.html)
#        share/man/man1/quorvale.1                   man page
#        share/applications/org.quorvale.Quorvale.desktop         desktop entry
#        share/metainfo/org.quorvale.Quorvale.metainfo.xml
#        share/icons/hicolor/{scalable,48x48,256x256}/apps/quorvale.{svg,png}
# The program finds its language files and manual from its own folder
# (../share/quorvale/lang, ../share/quorvale/help), so the layout has to keep
# bin and share side by side; any prefix works. The manual stays out of
# share/doc, which minimal systems leave out. Windows keeps everything
# beside the program: lang/ and help/ next to quorvale.exe.

include(GNUInstallDirs)

set(QUORVALE_HELP_SOURCE_DIR "${PROJECT_SOURCE_DIR}/doc/help")
set(QUORVALE_MAN_SOURCE_DIR "${PROJECT_SOURCE_DIR}/doc/man")
set(QUORVALE_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")

if(WIN32)
    set(QUORVALE_INSTALL_LANGDIR "${CMAKE_INSTALL_BINDIR}/lang")
    set(QUORVALE_INSTALL_HELPDIR "${CMAKE_INSTALL_BINDIR}/help")
else()
    set(QUORVALE_INSTALL_LANGDIR "${CMAKE_INSTALL_DATAROOTDIR}/quorvale/lang")
    set(QUORVALE_INSTALL_HELPDIR "${CMAKE_INSTALL_DATAROOTDIR}/quorvale/help")
    if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATAROOTDIR STREQUAL "share")
        message(WARNING "The installed program looks for its files in ../share beside its bin folder; "
                        "with CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and "
                        "CMAKE_INSTALL_DATAROOTDIR=${CMAKE_INSTALL_DATAROOTDIR} it will not find them.")
    endif()
endif()

# --- The manual beside the built program, so that Help works in the build folder
file(GLOB_RECURSE QUORVALE_HELP_FILES CONFIGURE_DEPENDS "${QUORVALE_HELP_SOURCE_DIR}/*")
if(QUORVALE_HELP_FILES)
    set(help_stamp "${CMAKE_CURRENT_BINARY_DIR}/quorvale_help.stamp")
    add_custom_command(OUTPUT "${help_stamp}"
        COMMAND "${CMAKE_COMMAND}" -E copy_directory "${QUORVALE_HELP_SOURCE_DIR}" "$<TARGET_FILE_DIR:quorvale>/help"
        COMMAND "${CMAKE_COMMAND}" -E touch "${help_stamp}"
        DEPENDS ${QUORVALE_HELP_FILES}
        COMMENT "Copying the manual beside the program"
        VERBATIM)
    add_custom_target(quorvale_help ALL DEPENDS "${help_stamp}")
endif()

# Everything belongs to the window's component unless it says otherwise.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME gui)

# --- Programs
# A stripping install (cmake --install --strip, and CPack with
# CPACK_STRIP_FILES) also drops the sections only a build needs, as Debian's
# own packaging does.
function(quorvale_install_program target component)
    install(TARGETS ${target} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${component})
    if(CMAKE_STRIP AND NOT WIN32 AND NOT APPLE)
        set(installed "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>")
        install(CODE "if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()" COMPONENT ${component})
    endif()
endfunction()
quorvale_install_program(quorvale gui)
if(TARGET quorvale-cli)
    quorvale_install_program(quorvale-cli cli)
endif()

# --- Language files: whatever the lang folder holds when CMake runs
file(GLOB QUORVALE_LANG_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/lang/*.ini")
if(QUORVALE_LANG_FILES)
    install(FILES ${QUORVALE_LANG_FILES} DESTINATION "${QUORVALE_INSTALL_LANGDIR}")
endif()

# --- The manual
install(DIRECTORY "${QUORVALE_HELP_SOURCE_DIR}/" DESTINATION "${QUORVALE_INSTALL_HELPDIR}")

if(WIN32 OR APPLE)
    return()
endif()

# --- Man pages (quorvale.1, quorvale-cli.1: whatever doc/man holds), compressed
# as Debian expects when gzip is at hand
file(GLOB QUORVALE_MAN_PAGES CONFIGURE_DEPENDS "${QUORVALE_MAN_SOURCE_DIR}/*.1")
find_program(QUORVALE_GZIP gzip)
set(man_installed)
foreach(page IN LISTS QUORVALE_MAN_PAGES)
    get_filename_component(page_name "${page}" NAME)
    if(QUORVALE_GZIP)
        set(packed "${CMAKE_CURRENT_BINARY_DIR}/man/${page_name}.gz")
        add_custom_command(OUTPUT "${packed}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/man"
            COMMAND "${QUORVALE_GZIP}" -9 -n -c "${page}" > "${packed}"
            DEPENDS "${page}"
            COMMENT "Compressing ${page_name}")
    else()
        set(packed "${page}")
    endif()
    list(APPEND man_installed "${packed}")
    # Each page goes with the program it describes.
    if(page_name STREQUAL "quorvale-cli.1")
        install(FILES "${packed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT cli)
    else()
        install(FILES "${packed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT gui)
    endif()
endforeach()
add_custom_target(quorvale_man ALL DEPENDS ${man_installed})

# --- Shell completions of quorvale-cli, in the folders each shell searches for
# completions that come with a package
if(TARGET quorvale-cli)
    set(completions "${QUORVALE_PACKAGING_DIR}/completions")
    install(FILES "${completions}/quorvale-cli.bash" RENAME quorvale-cli
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions" COMPONENT cli)
    install(FILES "${completions}/_quorvale-cli"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/zsh/vendor-completions" COMPONENT cli)
    install(FILES "${completions}/quorvale-cli.fish"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/fish/vendor_completions.d" COMPONENT cli)
endif()

# --- Desktop integration
install(FILES "${QUORVALE_PACKAGING_DIR}/org.quorvale.Quorvale.desktop"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/src/app/parts/icons/quorvale.svg"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps")
foreach(size 48x48 256x256)
    install(FILES "${QUORVALE_PACKAGING_DIR}/icons/${size}/quorvale.png"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}/apps")
endforeach()

if(TARGET quorvale-cli)
    set(QUORVALE_METAINFO_CLI_ITEM
        "<li>quorvale-cli, a terminal companion that writes GUIDs to standard output for scripts</li>")
    set(QUORVALE_METAINFO_CLI_BINARY "<binary>quorvale-cli</binary>")
else()
    set(QUORVALE_METAINFO_CLI_ITEM "")
    set(QUORVALE_METAINFO_CLI_BINARY "")
endif()
configure_file("${QUORVALE_PACKAGING_DIR}/org.quorvale.Quorvale.metainfo.xml.in"
    "${CMAKE_CURRENT_BINARY_DIR}/org.quorvale.Quorvale.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/org.quorvale.Quorvale.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
