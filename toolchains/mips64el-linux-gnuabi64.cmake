# SPDX-License-Identifier: MIT
#
# Debian's mips64el, cross-built with Debian's mips64el-linux-gnuabi64
# compilers and run under qemu-mips64el.
set(cross_triplet mips64el-linux-gnuabi64)
set(cross_processor mips64)
set(cross_qemu qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
