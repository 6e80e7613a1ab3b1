# Installing ZEDAR like any other tool of the system, and the Debian package
# that carries the same files: the program (and the menu viewer where it is
# built) in bin/, the manual page in share/man/man1/.
include(GNUInstallDirs)

install(TARGETS zedar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET zedar-view)
  install(TARGETS zedar-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/doc/zedar-view.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/doc/zedar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(ZEDAR_PACKAGE_MAINTAINER "ZEDAR maintainers <maintainers@zedar.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zedar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${ZEDAR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZEDAR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description that apt and dpkg show under the summary; CPack
# indents it as a control file needs.
set(CPACK_PACKAGE_DESCRIPTION "ZEDAR reads a bulletin-board system's lists of file areas, message
conferences and doors and writes coloured menu display files, one set for
every configured security level, ready for the BBS to show its callers.
Run it by hand or from the BBS's nightly event.")

# dpkg-shlibdeps (from dpkg-dev) finds the libraries the binaries really use
# and their minimum versions; without it the libraries of a C++ program
# built with GCC are named by hand.
find_program(ZEDAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZEDAR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()

include(CPack)
