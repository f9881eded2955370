# SPDX-License-Identifier: MIT
#
# Shared by the toolchain files beside it, each of which sets
# cross_triplet (the GNU triplet of Debian's cross compilers for the
# target), cross_processor and cross_qemu (the qemu-user program that runs
# the target's code), then includes this file.
#
# The build uses Debian's cross compilers, and runs what it builds, the
# tests among them, under qemu-user.  The target's C and C++ libraries are
# the cross compiler's own, in /usr/TRIPLET: qemu-user looks for the
# dynamic loader there, and the loader is told to look there too, so that
# no library of a multiarch libc6:ARCH in /lib/TRIPLET, which may be of
# another release, is mixed with them.  GoogleTest comes from Debian's
# multiarch libgtest-dev:ARCH where that exists.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_processor})
set(CMAKE_C_COMPILER ${cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR
	${cross_qemu} -L /usr/${cross_triplet}
	-E LD_LIBRARY_PATH=/usr/${cross_triplet}/lib)
