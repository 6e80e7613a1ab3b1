# The demo on the sample BBS: `zedar /SF /D /P` in the sample's directory,
# drawing every menu on the terminal as it is written; then every menu on one
# web page, and the ways to look at them all at leisure.
# Called by the demo target with -D zedar=... -D viewer=... -D sample=...
#
# The preview is drawn on the terminal itself, not on the pipe that CMake
# reads a command's output through: ZEDAR sizes its screen to a terminal,
# and into a pipe it draws a fixed 80 by 25 screen, which a terminal of
# another size shows garbled. Where there is no terminal (a build server,
# an editor's build window) ZEDAR writes the menus without drawing them.
execute_process(COMMAND ${CMAKE_COMMAND} -E true OUTPUT_FILE /dev/tty RESULT_VARIABLE no_terminal)
if(no_terminal EQUAL 0)
  execute_process(COMMAND ${zedar} /SF /D /P WORKING_DIRECTORY ${sample} OUTPUT_FILE /dev/tty RESULT_VARIABLE status)
  set(run "zedar /SF /D /P")
else()
  message(NOTICE "There is no terminal to draw the preview on, so the menus are written without it (zedar /SF /D).")
  execute_process(COMMAND ${zedar} /SF /D WORKING_DIRECTORY ${sample} RESULT_VARIABLE status)
  set(run "zedar /SF /D")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${run} ended with ${status}")
endif()

set(display ${sample}/BBS/DISPLAY)
set(page ${sample}/menus.html)
execute_process(COMMAND ${viewer} --html ${display} OUTPUT_FILE ${page} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zedar-view --html ${display} ended with ${status}")
endif()

file(GLOB menus RELATIVE ${display} ${display}/*.BBS)
list(LENGTH menus count)
message(NOTICE "
The ${count} menus are in ${display}. To see every one of them:
  in a browser:    file://${page}
  on the terminal: ${viewer} ${display}
                   (Space: next, p: back, d/m/o or a level: jump, q: quit)
The programs: ${zedar} and ${viewer}.")
