# SPDX-License-Identifier: MIT
#
# Cross-builds with Debian's aarch64-linux-gnu compiler and runs what it builds, the
# tests among them, under qemu-user, with the compiler's own C and C++
# libraries standing in for the target's.  GoogleTest comes from Debian's
# multiarch package for the target.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
