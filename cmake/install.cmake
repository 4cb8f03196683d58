# Installs Kalender as a desktop program: the executable, the libraries of its parts, its desktop
# entry, icon and manual page, and the sample data that fill a new per-user data directory.
include(GNUInstallDirs)

install(TARGETS kalender RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for it at <bindir>/${KALENDER_WINDOWS_FROM_PROGRAM} (set in the top file).
install(TARGETS kalender_windows kalender_notifier kalender_ics kalender_astronomy_module
        LIBRARY DESTINATION ${KALENDER_WINDOWS_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/kalender.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/kalender.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The manual page names the installed paths: filled in at install time, so that it follows the
# prefix given to `cmake --install --prefix` or cpack as well as the configured one. Each prefix
# gets its own copy, so that installs side by side do not share one.
install(CODE "
    set(CMAKE_INSTALL_FULL_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    set(KALENDER_WINDOWS_FULL_DIR \"\${CMAKE_INSTALL_PREFIX}/${KALENDER_WINDOWS_INSTALL_DIR}\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(KALENDER_AUTOSTART_DIR /etc/xdg/autostart)
    else()
        set(KALENDER_AUTOSTART_DIR \"\${CMAKE_INSTALL_PREFIX}/etc/xdg/autostart\")
    endif()
    string(MD5 kalender_manual_key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(kalender_manual \"${PROJECT_BINARY_DIR}/manual/\${kalender_manual_key}/kalender.1\")
    configure_file(\"${PROJECT_SOURCE_DIR}/desktop/kalender.1\" \"\${kalender_manual}\" @ONLY)
    file(INSTALL \"\${kalender_manual}\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
")

# The program finds these as <bindir>/../share/kalender/sample (InstalledSampleDirectory).
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
    message(WARNING "Kalender looks for its sample data in <prefix>/bin/../share/kalender/sample; "
                    "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR should stay bin and share.")
endif()
list(TRANSFORM KALENDER_DATA_FILES PREPEND ${PROJECT_SOURCE_DIR}/data/
     OUTPUT_VARIABLE KALENDER_SAMPLE_FILES)
install(FILES ${KALENDER_SAMPLE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kalender/sample)
# The Länder's holidays: <bindir>/../share/kalender/feiertage (FederalHolidayDirectory).
list(TRANSFORM KALENDER_FEDERAL_HOLIDAY_FILES PREPEND ${PROJECT_SOURCE_DIR}/data/
     OUTPUT_VARIABLE KALENDER_FEDERAL_HOLIDAY_SOURCES)
install(FILES ${KALENDER_FEDERAL_HOLIDAY_SOURCES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kalender/feiertage)

# The autostart entry that runs `kalender --notify` at login: <prefix>/etc/xdg/autostart, and
# /etc/xdg/autostart for the prefix /usr (the .deb; CPack installs under DESTDIR), as the system
# configuration of /usr lives in /etc. Decided at install time, as `cmake --install --prefix` and
# CPack choose the prefix only then.
install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(kalender_autostart_dir /etc/xdg/autostart)
    else()
        set(kalender_autostart_dir \"\${CMAKE_INSTALL_PREFIX}/etc/xdg/autostart\")
    endif()
    file(INSTALL DESTINATION \"\${kalender_autostart_dir}\" TYPE FILE
         FILES \"${PROJECT_SOURCE_DIR}/desktop/kalender-erinnerung.desktop\")
")
