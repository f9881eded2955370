#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Estimates the vector walk's speed on processors that are not at hand.

For each architecture it builds fall_check.cpp to assembly as the project's
Release build does (with the toolchain file for a cross compiler), finds the
innermost loop of the plain walk and of the vector walk, and asks llvm-mca
how many cycles each loop takes on each processor model.  The seconds one
iteration examines are its multiplications' lanes over two, since every
second costs two products.  It prints the cycles per examined second of
both loops and their ratio: a model's estimate, not a measurement.

usage: walk_estimate.py [--llvm-mca PROGRAM] [ARCH ...]
ARCH is one of x86-64, arm64 and ppc64el; all three by default.  It needs
CMake, g++ and its cross compilers g++-aarch64-linux-gnu and
g++-powerpc64le-linux-gnu, and llvm-mca (Debian's llvm-19).
"""

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(__file__).resolve().parent.parent

# Debian architecture: its toolchain file (None for this machine's own
# compilers), llvm-mca's triple, the vector walk's function and the models.
ARCHITECTURES = {
    "x86-64": (None, "x86_64-linux-gnu", "walk_avx2", ["znver3", "znver4"]),
    "arm64": (
        "aarch64-linux-gnu",
        "aarch64-linux-gnu",
        "walk_two_lanes",
        ["neoverse-n1", "cortex-a72", "cortex-a55", "neoverse-v1",
         "neoverse-n2"],
    ),
    "ppc64el": (
        "powerpc64le-linux-gnu",
        "powerpc64le-linux-gnu",
        "walk_two_lanes",
        ["pwr8", "pwr9", "pwr10"],
    ),
}

# The lanes of one multiplication of doubles: its mnemonic, and for those of
# several widths the register that tells which.
SCALAR_PRODUCTS = {"mulsd", "vmulsd", "fmul", "xsmuldp"}
VECTOR_PRODUCTS = {"mulpd", "vmulpd", "xvmuldp"}


def lanes_of(mnemonic, operands):
    """The doubles a multiplication works on: 0 for any other instruction."""
    if mnemonic == "fmul" and ".2d" in operands:
        return 2
    if mnemonic in SCALAR_PRODUCTS:
        return 1
    if mnemonic in VECTOR_PRODUCTS:
        for register, lanes in (("zmm", 8), ("ymm", 4)):
            if register in operands:
                return lanes
        return 2
    return 0


def assembly(arch, folder):
    """Builds fall_check.cpp to assembly for the architecture; its text."""
    toolchain = ARCHITECTURES[arch][0]
    command = ["cmake", "-S", str(SOURCE), "-B", str(folder),
               "-G", "Unix Makefiles", "-DBUILD_TESTING=OFF",
               "-DCMAKE_BUILD_TYPE=Release"]
    if toolchain:
        command += ["--toolchain",
                    str(SOURCE / "toolchains" / f"{toolchain}.cmake")]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(folder), "--target",
                    "fall_check.s"], check=True, stdout=subprocess.DEVNULL)
    return (folder / "CMakeFiles" / "fall_check.dir" /
            "fall_check.cpp.s").read_text()


def function_lines(text, name):
    """The lines of the function whose symbol holds name, as GCC wrote it."""
    lines = text.splitlines()
    for start, line in enumerate(lines):
        label = re.match(r"^([\w.$]+):", line)
        if label and name in label.group(1) and \
                not label.group(1).startswith("."):
            end = start + 1
            while end < len(lines) and not lines[end].startswith("\t.size"):
                end += 1
            return lines[start:end]
    sys.exit(f"walk_estimate: no function {name} in the assembly")


def instruction(line):
    """The instruction on a line, without a local label: None for a label,
    a directive or a comment."""
    # Comments begin with "//" on arm64 and "# " elsewhere, where arm64's
    # immediates begin with "#".
    line = re.sub(r"^\d+:|//.*|#\s.*|#$", "", line).strip()
    if not line or line.startswith(".") or line.endswith(":"):
        return None
    return line


def innermost_loop(lines):
    """The instructions of the loop that multiplies the widest vectors, the
    shortest of those: from a label to a branch back to it."""
    labels = {}
    loops = []
    for index, line in enumerate(lines):
        label = re.match(r"^(\.L\w+):", line)
        if label:
            labels[label.group(1)] = index
        code = instruction(line)
        target = re.search(r"(\.L\w+)$", code) if code else None
        if target and target.group(1) in labels:
            body = [instruction(body_line)
                    for body_line in lines[labels[target.group(1)]:index + 1]]
            loops.append([code for code in body if code])
    multiplying = [loop for loop in loops if seconds_of(loop) > 0]
    if not multiplying:
        sys.exit("walk_estimate: no loop multiplies in the function")
    return min(multiplying, key=lambda loop: (-widest(loop), len(loop)))


def products(loop):
    """The lanes of each multiplication in the loop."""
    for code in loop:
        mnemonic, *operands = code.split(None, 1)
        lanes = lanes_of(mnemonic, " ".join(operands))
        if lanes:
            yield lanes


def widest(loop):
    """The lanes of the loop's widest multiplication."""
    return max(products(loop), default=0)


def seconds_of(loop):
    """The seconds one iteration examines: two products a second."""
    return sum(products(loop)) / 2


def cycles_per_iteration(mca, triple, model, loop):
    """llvm-mca's cycles for one iteration of the loop, in steady state."""
    iterations = 1000
    result = subprocess.run(
        [mca, f"-mtriple={triple}", f"-mcpu={model}",
         f"-iterations={iterations}", "-"],
        input="\n".join(loop) + "\n", capture_output=True, text=True,
        check=False)
    if result.returncode != 0:
        sys.exit(f"walk_estimate: {mca} failed on the loop:\n"
                 + "\n".join(loop) + "\n" + result.stderr)
    total = re.search(r"^Total Cycles:\s+(\d+)", result.stdout, re.M)
    return int(total.group(1)) / iterations


def main():
    parser = argparse.ArgumentParser(
        description="Estimate the vector walk's cycles per examined "
        "second, against the plain walk's, with llvm-mca.")
    parser.add_argument("--llvm-mca", default="llvm-mca-19",
                        help="the llvm-mca program (default: llvm-mca-19)")
    parser.add_argument("architectures", nargs="*", metavar="ARCH",
                        help="x86-64, arm64 or ppc64el (default: all)")
    arguments = parser.parse_args()
    for arch in arguments.architectures:
        if arch not in ARCHITECTURES:
            parser.error(f"unknown architecture: {arch}")
    if not arguments.architectures:
        arguments.architectures = list(ARCHITECTURES)

    print("| architecture | model | plain, cycles a second "
          "| vector, cycles a second | ratio |")
    print("| --- | --- | ---: | ---: | ---: |")
    with tempfile.TemporaryDirectory() as scratch:
        for arch in arguments.architectures:
            _, triple, vector_walk, models = ARCHITECTURES[arch]
            text = assembly(arch, pathlib.Path(scratch) / arch)
            plain = innermost_loop(function_lines(text, "plain_walk"))
            vector = innermost_loop(function_lines(text, vector_walk))
            for model in models:
                plain_cycles = cycles_per_iteration(
                    arguments.llvm_mca, triple, model, plain) / \
                    seconds_of(plain)
                vector_cycles = cycles_per_iteration(
                    arguments.llvm_mca, triple, model, vector) / \
                    seconds_of(vector)
                print(f"| {arch} | {model} | {plain_cycles:.3f} "
                      f"| {vector_cycles:.3f} "
                      f"| {vector_cycles / plain_cycles:.2f} |")


if __name__ == "__main__":
    main()
