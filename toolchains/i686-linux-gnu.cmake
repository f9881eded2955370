# SPDX-License-Identifier: MIT
#
# Debian's i386, cross-built with Debian's i686-linux-gnu compilers and run
# under qemu-i386.
set(cross_triplet i686-linux-gnu)
set(cross_processor i686)
set(cross_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
