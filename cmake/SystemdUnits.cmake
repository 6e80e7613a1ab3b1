# The systemd units for unattended runs: the templates, the generator that
# fits them to each board, and the example instance configuration.
include(GNUInstallDirs)

set(ZEDAR_SYSTEMD_DIR lib/systemd CACHE PATH
    "Where systemd looks for units (system/) and generators (system-generators/), under the prefix unless absolute")
set(ZEDAR_INSTANCE_DIR "${CMAKE_INSTALL_FULL_SYSCONFDIR}/zedar")
# Where the generator lies once installed: the units name it.
if(IS_ABSOLUTE "${ZEDAR_SYSTEMD_DIR}")
  set(zedar_generator_dir "${ZEDAR_SYSTEMD_DIR}/system-generators")
else()
  set(zedar_generator_dir "${CMAKE_INSTALL_PREFIX}/${ZEDAR_SYSTEMD_DIR}/system-generators")
endif()

set(zedar_units_dir ${PROJECT_BINARY_DIR}/systemd)
foreach(unit zedar@.service zedar@.path)
  configure_file(${PROJECT_SOURCE_DIR}/systemd/${unit}.in ${zedar_units_dir}/${unit} @ONLY)
endforeach()
foreach(unit zedar@.timer zedar-settle@.service)
  configure_file(${PROJECT_SOURCE_DIR}/systemd/${unit} ${zedar_units_dir}/${unit} COPYONLY)
endforeach()

install(FILES ${zedar_units_dir}/zedar@.service ${zedar_units_dir}/zedar@.timer ${zedar_units_dir}/zedar@.path
              ${zedar_units_dir}/zedar-settle@.service
        DESTINATION ${ZEDAR_SYSTEMD_DIR}/system)
install(TARGETS zedar-generator RUNTIME DESTINATION ${ZEDAR_SYSTEMD_DIR}/system-generators)

# The example instance; a sysop's own main.conf is never overwritten.
install(DIRECTORY DESTINATION ${ZEDAR_INSTANCE_DIR})
install(CODE "
  if(NOT EXISTS \"\$ENV{DESTDIR}${ZEDAR_INSTANCE_DIR}/main.conf\")
    file(INSTALL \"${PROJECT_SOURCE_DIR}/systemd/main.conf\" DESTINATION \"${ZEDAR_INSTANCE_DIR}\")
  endif()")

# The generator names the installed program and itself (a start asks it
# first) and reads the installed instance directory.
target_compile_definitions(zedar-generator PRIVATE
  ZEDAR_PROGRAM_PATH="${CMAKE_INSTALL_FULL_BINDIR}/zedar"
  ZEDAR_GENERATOR_PATH="${zedar_generator_dir}/zedar-generator"
  ZEDAR_INSTANCE_DIR="${ZEDAR_INSTANCE_DIR}")
