#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: vector_max_test.sh OBJDUMP PROGRAM FUNCTION MAXIMUM SELECT
# Checks that FUNCTION, one of the program's vector walks, keeps the largest
# distances with the processor's own maximum instruction, MAXIMUM, at least
# once for each of the step's four maxima and once for the block's, and
# selects no lanes: SELECT, an extended regular expression over an
# instruction and its operands, finds the instructions that do.  A maximum
# made as a compare and a select takes twice the instructions, on the units
# that multiply.
set -eu
objdump=$1
program=$2
function=$3
maximum=$4
select=$5
# The function's instructions, a line each: the mnemonic, then the operands
# after one space.
code=$("$objdump" -d -C --no-show-raw-insn "$program" |
	awk -F '\t' -v name="::$function(" '
		/^[0-9a-f]+ <.*>:$/ { inside = index($0, name) > 0; next }
		inside && NF >= 2 {
			line = $2
			if (NF >= 3)
				line = line " " $3
			gsub(/[ \t]+/, " ", line)
			sub(/^ /, "", line)
			print line
		}')
if [ -z "$code" ]; then
	echo "$program holds no function $function" >&2
	exit 1
fi
failed=0
found=$(printf '%s\n' "$code" | awk -v m="$maximum" '$1 == m' | wc -l)
echo "$function: $found $maximum"
if [ "$found" -lt 5 ]; then
	echo "$function keeps its maxima with $found $maximum, not 5 or more" >&2
	failed=1
fi
selects=$(printf '%s\n' "$code" | grep -E "$select" || :)
if [ -n "$selects" ]; then
	echo "$function selects lanes:" >&2
	printf '%s\n' "$selects" >&2
	failed=1
fi
exit $failed
