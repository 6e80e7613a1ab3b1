# Run by `cmake --install`, after the variables SystemdUnits.cmake sets:
# the systemd part of an install, or the steps to install it as root.
execute_process(COMMAND id -u OUTPUT_VARIABLE zedar_installer OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL zedar_configured_prefix
   OR (NOT zedar_installer STREQUAL "0" AND "$ENV{DESTDIR}" STREQUAL ""))
  message(STATUS "Not installed: the systemd units and zedar-generator of unattended runs, and\n"
    "   ${zedar_instance_dir}. systemd starts them as root from its own folders, and\n"
    "   they run the programs in ${zedar_program_dir}. To install them, with the programs\n"
    "   there, as root:\n"
    "     sudo cmake --install ${zedar_binary_dir}")
  return()
endif()

file(INSTALL DESTINATION "${zedar_systemd_dir}/system" TYPE FILE FILES
  "${zedar_units_dir}/zedar@.service" "${zedar_units_dir}/zedar@.timer"
  "${zedar_units_dir}/zedar@.path" "${zedar_units_dir}/zedar-settle@.service")
file(INSTALL DESTINATION "${zedar_systemd_dir}/system-generators" TYPE PROGRAM FILES "${zedar_generator_file}")
# The example instance; a sysop's own main.conf is never overwritten.
file(INSTALL DESTINATION "${zedar_instance_dir}" TYPE DIRECTORY FILES)
if(NOT EXISTS "$ENV{DESTDIR}${zedar_instance_dir}/main.conf")
  file(INSTALL DESTINATION "${zedar_instance_dir}" TYPE FILE FILES "${zedar_example_instance}")
endif()
