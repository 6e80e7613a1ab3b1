# Installing ZEDAR like any other tool of the system: both programs in bin/,
# their manual pages in share/man/man1/, the README in share/doc/zedar/. The Debian package (debian/) installs
# through these same rules.
include(GNUInstallDirs)

install(TARGETS zedar zedar-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/zedar.1 ${PROJECT_SOURCE_DIR}/doc/zedar-view.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
