# How many compilers and linkers run at once. Ninja starts one job for each
# processor it may use; a compiler or linker of this code takes up to about
# 700 MB, so on a small machine (a Raspberry Pi with 1 GB) the memory, not
# the processors, must set the limit, or the build runs out of memory.
cmake_host_system_information(RESULT zedar_machine_memory QUERY TOTAL_PHYSICAL_MEMORY)
set(ZEDAR_BUILD_MEMORY_MB ${zedar_machine_memory} CACHE STRING
    "Memory the build may use, in MB (the machine's by default); each 700 MB allows one more compiler at once")
math(EXPR zedar_memory_jobs "${ZEDAR_BUILD_MEMORY_MB} / 700")
if(zedar_memory_jobs LESS 1)
  set(zedar_memory_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS zedar_memory=${zedar_memory_jobs})
set(CMAKE_JOB_POOL_COMPILE zedar_memory)
set(CMAKE_JOB_POOL_LINK zedar_memory)
