# The Debian packages, built by CPack from the install rules in one run:
#   cpack -G DEB --config build/CPackConfig.cmake
# gives quorvale-cli_<version>_<arch>.deb (the terminal companion: Qt Core
# only, for servers and build machines) and quorvale_<version>_<arch>.deb
# (the window), which depends on the first. Library dependencies come from
# the installed binaries (dpkg-shlibdeps); the rest are what Qt loads at run
# time. Build them from a configuration with QUORVALE_DEBIAN_FLAGS=ON, so that
# the binaries carry Debian's hardening.

set(CPACK_PACKAGE_NAME "quorvale")
set(CPACK_PACKAGE_VENDOR "The Quorvale developers")
set(CPACK_PACKAGE_CONTACT "The Quorvale developers <maintainers@quorvale.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorvale.org/")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_STRIP_FILES ON)

# Lines kept under 80 columns, as Debian tools show them unwrapped.
set(CPACK_COMPONENT_GUI_DISPLAY_NAME "GUID generator: GUIDs in bulk in nineteen text forms")
string(JOIN "\n" CPACK_COMPONENT_GUI_DESCRIPTION
    "${CPACK_COMPONENT_GUI_DISPLAY_NAME}"
    "Quorvale is a desktop tool for programmers that makes GUIDs (UUIDs) in"
    "bulk, from one to 250 000 a run, and renders them in nineteen text forms"
    "for source code, registry files, scripts and documents: the registry form"
    "and its variants, plain hexadecimal, a URN, Pascal and C++ initialisers,"
    "DEFINE_GUID, IMPLEMENT_OLECREATE and static const GUID statements, and"
    "decimal and hexadecimal renderings of the 32-, 64- and 128-bit words."
    ""
    "It copies a run to the clipboard or saves it to a file, takes options that"
    "generate, save and close without interaction, shows its interface in"
    "several languages, and comes with an offline manual and man pages.")
set(CPACK_COMPONENT_CLI_DISPLAY_NAME "GUID generator for the terminal, in nineteen text forms")
string(JOIN "\n" CPACK_COMPONENT_CLI_DESCRIPTION
    "${CPACK_COMPONENT_CLI_DISPLAY_NAME}"
    "quorvale-cli writes GUIDs (UUIDs) to standard output or a file, one per"
    "line, in the nineteen text forms of Quorvale: the registry form and its"
    "variants, plain hexadecimal, a URN, Pascal and C++ initialisers and"
    "decimal and hexadecimal renderings of the GUID's words. It makes random,"
    "time-ordered (version 7) and name-based (versions 3 and 5) GUIDs,"
    "converts a file of GUIDs from one form to another, and needs no window"
    "system: only Qt Core."
    ""
    "Completions for bash, zsh and fish come with it.")
set(CPACK_COMPONENT_GUI_DEPENDS cli)
set(CPACK_COMPONENTS_ALL cli gui)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME "quorvale-cli")
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_GUI_PACKAGE_NAME "quorvale")
# Qt's platform plugins are loaded at run time, so dpkg-shlibdeps cannot see
# them; without them the window cannot open. Qt's own translations (file
# dialog, message box buttons) are read at run time too; without them those
# texts stay English in a German window.
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# xdg-open hands Help and the web links to the desktop; the Wayland plugin
# lets the window run natively on a Wayland desktop instead of through X.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR "DEB")

    # Every package carries its own terms and changelog in
    # share/doc/<package>, as Debian asks.
    set(changelog "${PROJECT_SOURCE_DIR}/packaging/changelog")
    set(packed_changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
    if(QUORVALE_GZIP)
        add_custom_command(OUTPUT "${packed_changelog}"
            COMMAND "${QUORVALE_GZIP}" -9 -n -c "${changelog}" > "${packed_changelog}"
            DEPENDS "${changelog}"
            COMMENT "Compressing the changelog")
        add_custom_target(quorvale_changelog ALL DEPENDS "${packed_changelog}")
        set(changelog_name changelog.gz)
    else()
        set(packed_changelog "${changelog}")
        set(changelog_name changelog)
    endif()
    foreach(component IN ITEMS cli gui)
        string(TOUPPER "${component}" upper)
        set(docdir "${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
        install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${docdir}" COMPONENT ${component})
        install(FILES "${packed_changelog}" RENAME ${changelog_name} DESTINATION "${docdir}" COMPONENT ${component})
    endforeach()
    # Tags lintian gives that are meant as they are, each with its reason.
    foreach(component IN ITEMS cli gui)
        string(TOUPPER "${component}" upper)
        install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" COMPONENT ${component})
    endforeach()
    # Where readers look for documentation first, a link to the manual.
    set(doc_link "${CMAKE_CURRENT_BINARY_DIR}/doc-link/help")
    file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/doc-link")
    file(CREATE_LINK "../../quorvale/help" "${doc_link}" SYMBOLIC)
    install(FILES "${doc_link}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvale" COMPONENT gui)
endif()

include(CPack)
