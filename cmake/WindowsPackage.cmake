# Windows: each program carries a version resource and a manifest, and the
# zip holds what a Windows sysop expects: the two programs, stripped; the
# README, the licence and the manual pages as text with CRLF line ends; a
# sample board; and examples of the BBS's nightly event as a batch file and
# as a task of Task Scheduler.

# The version as the banner shows it ("ZEDAR V1.0a"), from its one source,
# and as the four numbers of a version resource: a letter after the
# version counts as the third (a 1, b 2 ...), so that 1.0b comes after 1.0a.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/base/version.cpp zedar_version_line REGEX "ZEDAR V")
if(NOT zedar_version_line MATCHES "ZEDAR V([0-9]+)\\.([0-9]+)([a-z]?)")
  message(FATAL_ERROR "no version in src/base/version.cpp")
endif()
set(zedar_version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}${CMAKE_MATCH_3})
set(zedar_letter_number 0)
if(CMAKE_MATCH_3)
  string(FIND "abcdefghijklmnopqrstuvwxyz" ${CMAKE_MATCH_3} zedar_letter_number)
  math(EXPR zedar_letter_number "${zedar_letter_number} + 1")
endif()
set(zedar_version_numbers "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${zedar_letter_number},0")

set(zedar_manifest ${PROJECT_SOURCE_DIR}/windows/zedar.manifest)
foreach(zedar_program zedar zedar-view)
  if(zedar_program STREQUAL "zedar")
    set(zedar_program_description "ZEDAR, the menu screens of a BBS")
  else()
    set(zedar_program_description "ZEDAR's viewer of finished menu files")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/windows/program.rc.in ${PROJECT_BINARY_DIR}/windows/${zedar_program}.rc @ONLY)
  target_sources(${zedar_program} PRIVATE ${PROJECT_BINARY_DIR}/windows/${zedar_program}.rc)
  set_property(SOURCE ${PROJECT_BINARY_DIR}/windows/${zedar_program}.rc DIRECTORY ${PROJECT_SOURCE_DIR}/src
               APPEND PROPERTY OBJECT_DEPENDS ${zedar_manifest})
endforeach()

# The zip holds the sample board that the build makes.
if(NOT TARGET sample_bbs)
  message(STATUS "ZEDAR_BUILD_EXAMPLES is off: no Windows zip, which holds the sample board")
  return()
endif()

# The manual pages are rendered here as text; without mandoc they are left out.
find_program(ZEDAR_MANDOC mandoc)
if(NOT ZEDAR_MANDOC)
  message(STATUS "mandoc not found: the Windows zip is packed without the manual pages as text")
  set(ZEDAR_MANDOC "")
endif()

set(zedar_zip ${PROJECT_BINARY_DIR}/zedar-windows-x64.zip)
set(zedar_sample ${PROJECT_BINARY_DIR}/examples/sample)
add_custom_command(OUTPUT ${zedar_zip}
  COMMAND ${CMAKE_COMMAND} -D zip=${zedar_zip} -D stage=${PROJECT_BINARY_DIR}/windows/zip -D source=${PROJECT_SOURCE_DIR}
          -D sample=${zedar_sample} -D strip=${CMAKE_STRIP} -D mandoc=${ZEDAR_MANDOC}
          -D zedar=$<TARGET_FILE:zedar> -D viewer=$<TARGET_FILE:zedar-view>
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_zip.cmake
  DEPENDS zedar zedar-view sample_bbs ${zedar_sample}/BBS/MWORK/FAREA.DAT
          ${PROJECT_SOURCE_DIR}/cmake/windows_zip.cmake ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/doc/zedar.1 ${PROJECT_SOURCE_DIR}/doc/zedar-view.1
          ${PROJECT_SOURCE_DIR}/windows/zedar-nightly.bat ${PROJECT_SOURCE_DIR}/windows/task-scheduler.txt
  COMMENT "Packing ${zedar_zip}"
  VERBATIM)
add_custom_target(zip ALL DEPENDS ${zedar_zip})
