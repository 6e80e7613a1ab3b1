# Shared by the Linux cross toolchains: Debian's cross compiler for the
# triplet, its sysroot, and qemu-user to run what the build makes, so that
# CTest runs the test suite for the target on this machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ZEDAR_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZEDAR_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${ZEDAR_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# With the target's C and C++ libraries installed for its architecture
# (Debian's multiarch: libc6, libgcc-s1 and libstdc++6 of arm64 or armhf),
# qemu finds them where the target looks. Only without them does it take the
# cross sysroot (-L), which then also stands in for "/" itself: a program
# that opens "/" and walks down from there, as the host files do, finds the
# sysroot's directories instead of this machine's, and those tests fail.
if(EXISTS ${ZEDAR_LOADER})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEDAR_QEMU})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEDAR_QEMU} -L /usr/${ZEDAR_TRIPLET})
endif()
