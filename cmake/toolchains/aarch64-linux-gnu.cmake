# Linux on 64-bit ARM (a Raspberry Pi 3, 4 or 5 with a 64-bit system).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZEDAR_TRIPLET aarch64-linux-gnu)
set(ZEDAR_QEMU qemu-aarch64)
set(ZEDAR_LOADER /lib/ld-linux-aarch64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
