# SPDX-License-Identifier: MIT
#
# Debian's s390x (big-endian), cross-built with Debian's s390x-linux-gnu
# compilers and run under qemu-s390x.
set(cross_triplet s390x-linux-gnu)
set(cross_processor s390x)
set(cross_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
