# A Debian package of the installed program: `cpack -G DEB` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalender)
set(CPACK_PACKAGE_VENDOR "Kalender-Team")
set(CPACK_PACKAGE_CONTACT "Kalender-Team <kalender@example.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Tischkalender mit Monatsblatt, Terminerinnerung, Geburtstagen und Feiertagen")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalender zeigt ein Monatsblatt, erinnert an Termine, Geburtstage und Feiertage und \
berechnet bewegliche Feiertage aus dem Osterdatum. Seine Daten sind einfache Textdateien im \
Benutzerverzeichnis, die beim ersten Start aus den mitgelieferten Beispielen angelegt werden.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kalender-Team <kalender@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt libraries the program links come from dpkg-shlibdeps; the SVG plugins that draw the
# window icon are loaded at run time, so no linker dependency names them; xdg-open (xdg-utils)
# is the default help viewer and editor.
find_program(KALENDER_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KALENDER_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, xdg-utils")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6, libqt6gui6, libqt6core6, libqt6svg6, xdg-utils")
endif()

# Qt's German texts for its buttons and dialogs; without them the parser's texts are still German.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
