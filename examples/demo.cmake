# The demo on the sample BBS: `zedar /SF /D /P` in the sample's directory,
# drawing every menu on the terminal as it is written; then every menu on one
# web page, and the ways to look at them all at leisure.
# Called by the demo target with -D zedar=... -D viewer=... -D sample=...
execute_process(COMMAND ${zedar} /SF /D /P WORKING_DIRECTORY ${sample} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zedar /SF /D /P ended with ${status}")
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
                   (any key shows the next menu, q quits)
The programs: ${zedar} and ${viewer}.")
