# SPDX-License-Identifier: MIT
#
# Debian's mipsel, cross-built with Debian's mipsel-linux-gnu compilers and
# run under qemu-mipsel.
set(cross_triplet mipsel-linux-gnu)
set(cross_processor mips)
set(cross_qemu qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
