# SPDX-License-Identifier: MIT
#
# Cross-builds with Debian's i686-linux-gnu compiler and runs what it builds, the
# tests among them, under qemu-user, with the compiler's own C and C++
# libraries standing in for the target's.  GoogleTest comes from Debian's
# multiarch package for the target.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/i686-linux-gnu)
