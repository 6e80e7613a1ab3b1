# Packs the Windows zip (cmake -P, from cmake/WindowsPackage.cmake): a fresh
# folder holding what the zip holds, then the zip of that folder's contents.
# Text goes in with CRLF line ends, as Notepad and the BBS's own tools
# expect; the programs without their symbols.

# A text file with CRLF line ends; a manual page first rendered by mandoc,
# its bold and underlined letters (a letter struck over itself or over an
# underscore) made plain.
function(windows_text from to)
  if(ARGV2 STREQUAL "manual")
    execute_process(COMMAND ${mandoc} -T ascii ${from} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "mandoc cannot render ${from}")
    endif()
    string(ASCII 8 backspace)
    string(REGEX REPLACE "[^\n]${backspace}" "" text "${text}")
  else()
    file(READ ${from} text)
  endif()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()

file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
foreach(program ${zedar} ${viewer})
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${strip} -o ${stage}/${name} ${program} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${program}")
  endif()
endforeach()

windows_text(${source}/README.md ${stage}/README.txt)
windows_text(${source}/LICENSE ${stage}/LICENSE.txt)
if(mandoc)
  windows_text(${source}/doc/zedar.1 ${stage}/zedar.txt manual)
  windows_text(${source}/doc/zedar-view.1 ${stage}/zedar-view.txt manual)
endif()
windows_text(${source}/windows/zedar-nightly.bat ${stage}/zedar-nightly.bat)
windows_text(${source}/windows/task-scheduler.txt ${stage}/task-scheduler.txt)

# The sample board as the build made it, with an empty DISPLAY for the menus.
foreach(file ZEDAR.CFG ZEDAR.CLR BBS/MWORK/FAREA.DAT BBS/MWORK/MCONF.DAT BBS/NWORK/DOORS.MNU)
  get_filename_component(folder ${stage}/sample/${file} DIRECTORY)
  file(COPY ${sample}/${file} DESTINATION ${folder})
endforeach()
file(MAKE_DIRECTORY ${stage}/sample/BBS/DISPLAY)

file(GLOB contents RELATIVE ${stage} ${stage}/*)
list(SORT contents)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${contents} WORKING_DIRECTORY ${stage}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot pack ${zip}")
endif()
