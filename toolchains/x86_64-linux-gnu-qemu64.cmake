# SPDX-License-Identifier: MIT
#
# Debian's amd64 as its baseline processor runs it, without AVX2 or
# anything else past the first x86-64 processors: built with the system's
# own compilers, and run under qemu-user emulating that processor.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER x86_64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-x86_64 -cpu qemu64)
