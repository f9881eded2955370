# SPDX-License-Identifier: MIT
#
# Debian's riscv64, cross-built with Debian's riscv64-linux-gnu compilers and
# run under qemu-riscv64.
set(cross_triplet riscv64-linux-gnu)
set(cross_processor riscv64)
set(cross_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
