# SPDX-License-Identifier: MIT
#
# Debian's arm64, cross-built with Debian's aarch64-linux-gnu compilers and
# run under qemu-aarch64.
set(cross_triplet aarch64-linux-gnu)
set(cross_processor aarch64)
set(cross_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
