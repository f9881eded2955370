#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: cpu_probe_test.sh READELF OBJDUMP PROGRAM
# Checks that the program asks the C library, not the processor, whether it
# may use AVX2: it holds no cpuid instruction and no copy of the compiler's
# probe, __cpu_indicator_init and the __cpu_model it fills, which would run
# cpuid at every start.
set -eu
readelf=$1
objdump=$2
program=$3
failed=0
if "$objdump" -d "$program" | awk -F '\t' '$3 ~ /^cpuid/ { found = 1 }
	END { exit !found }'; then
	echo "$program holds a cpuid instruction" >&2
	failed=1
fi
probes=$("$readelf" -sW "$program" |
	awk '$8 ~ /^__cpu_(indicator_init|model|features2)(@|$)/ { print $8 }')
if [ -n "$probes" ]; then
	echo "$program holds the compiler's processor probe:" $probes >&2
	failed=1
fi
exit $failed
