# SPDX-License-Identifier: MIT
#
# Debian's armel (soft-float), cross-built with Debian's arm-linux-gnueabi
# compilers and run under qemu-arm.
set(cross_triplet arm-linux-gnueabi)
set(cross_processor arm)
set(cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
