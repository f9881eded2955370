# SPDX-License-Identifier: MIT
#
# Debian's ppc64el, cross-built with Debian's powerpc64le-linux-gnu compilers
# and run under qemu-ppc64le.
set(cross_triplet powerpc64le-linux-gnu)
set(cross_processor ppc64le)
set(cross_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
