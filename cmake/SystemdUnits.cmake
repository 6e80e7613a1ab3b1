# The systemd units for unattended runs: the templates, the generator that
# fits them to each board, and the example instance configuration.
include(GNUInstallDirs)

set(ZEDAR_SYSTEMD_DIR lib/systemd CACHE PATH
    "Where systemd looks for units (system/) and generators (system-generators/), under the prefix unless absolute")
set(ZEDAR_INSTANCE_DIR "${CMAKE_INSTALL_FULL_SYSCONFDIR}/zedar")
# Where the units and the generator lie once installed: the units name the
# generator.
if(IS_ABSOLUTE "${ZEDAR_SYSTEMD_DIR}")
  set(zedar_systemd_full_dir "${ZEDAR_SYSTEMD_DIR}")
else()
  set(zedar_systemd_full_dir "${CMAKE_INSTALL_PREFIX}/${ZEDAR_SYSTEMD_DIR}")
endif()
set(zedar_generator_dir "${zedar_systemd_full_dir}/system-generators")

set(zedar_units_dir ${PROJECT_BINARY_DIR}/systemd)
foreach(unit zedar@.service zedar@.path)
  configure_file(${PROJECT_SOURCE_DIR}/systemd/${unit}.in ${zedar_units_dir}/${unit} @ONLY)
endforeach()
foreach(unit zedar@.timer zedar-settle@.service)
  configure_file(${PROJECT_SOURCE_DIR}/systemd/${unit} ${zedar_units_dir}/${unit} COPYONLY)
endforeach()

# The units, the generator and the instances belong to the system: systemd
# starts them as root from its own folders, and they name the programs by
# the paths of the prefix configured here. So they are installed only into
# that prefix, and only by root or into a staging DESTDIR (a package's
# build). An install for oneself (--prefix ~/.local, without root) puts the
# programs and manual pages in place and says how to add the units as root.
install(CODE "
  set(zedar_generator_file \"$<TARGET_FILE:zedar-generator>\")
  set(zedar_units_dir \"${zedar_units_dir}\")
  set(zedar_systemd_dir \"${zedar_systemd_full_dir}\")
  set(zedar_configured_prefix \"${CMAKE_INSTALL_PREFIX}\")
  set(zedar_program_dir \"${CMAKE_INSTALL_FULL_BINDIR}\")
  set(zedar_instance_dir \"${ZEDAR_INSTANCE_DIR}\")
  set(zedar_example_instance \"${PROJECT_SOURCE_DIR}/systemd/main.conf\")
  set(zedar_binary_dir \"${PROJECT_BINARY_DIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallSystemdUnits.cmake)

# The generator names the installed program and itself (a start asks it
# first) and reads the installed instance directory.
target_compile_definitions(zedar-generator PRIVATE
  ZEDAR_PROGRAM_PATH="${CMAKE_INSTALL_FULL_BINDIR}/zedar"
  ZEDAR_GENERATOR_PATH="${zedar_generator_dir}/zedar-generator"
  ZEDAR_INSTANCE_DIR="${ZEDAR_INSTANCE_DIR}")
