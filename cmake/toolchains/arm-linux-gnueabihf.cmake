# Linux on 32-bit ARM with hardware floating point (Raspberry Pi OS 32-bit,
# Debian armhf): size_t and long are 32 bits wide here.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(ZEDAR_TRIPLET arm-linux-gnueabihf)
set(ZEDAR_QEMU qemu-arm)
set(ZEDAR_LOADER /lib/ld-linux-armhf.so.3)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# GCC's note that the ARM calling convention of some iterators changed in
# GCC 7 concerns only mixing objects from before then; nothing here does.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
