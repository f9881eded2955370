# SPDX-License-Identifier: MIT
#
# Debian's armhf, cross-built with Debian's arm-linux-gnueabihf compilers and
# run under qemu-arm.
set(cross_triplet arm-linux-gnueabihf)
set(cross_processor arm)
set(cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
