# The Debian package, built by CPack from the install rules:
#   cpack -G DEB --config build/CPackConfig.cmake
# gives quorvale_<version>_<arch>.deb. Its library dependencies come from the
# installed binaries (dpkg-shlibdeps); the rest are what Qt loads at run time.

set(CPACK_PACKAGE_NAME "quorvale")
set(CPACK_PACKAGE_VENDOR "The Quorvale developers")
set(CPACK_PACKAGE_CONTACT "The Quorvale developers <maintainers@quorvale.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorvale.org/")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GUID generator: GUIDs in bulk in nineteen text forms")
# Lines kept under 80 columns, as Debian tools show them unwrapped.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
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
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins are loaded at run time, so dpkg-shlibdeps cannot see
# them; without them the window cannot open. Qt's own translations (file
# dialog, message box buttons) are read at run time too; without them those
# texts stay English in a German window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# xdg-open hands Help and the web links to the desktop; the Wayland plugin
# lets the window run natively on a Wayland desktop instead of through X.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR "DEB")
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${QUORVALE_INSTALL_HELPDIR}")
endif()

include(CPack)
