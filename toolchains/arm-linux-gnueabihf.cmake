# SPDX-License-Identifier: MIT
#
# Cross-builds with Debian's arm-linux-gnueabihf compiler and runs what it builds, the
# tests among them, under qemu-user, with the compiler's own C and C++
# libraries standing in for the target's.  GoogleTest comes from Debian's
# multiarch package for the target.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
