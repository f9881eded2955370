#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: man_page_test.sh PAGE
# Renders the manual page with groff and with man, fails on any warning, and
# checks that the rendered page has its sections.
set -eu
page=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

groff -man -Tutf8 -ww "$page" >"$work/groff.out" 2>"$work/groff.err"
MANWIDTH=80 man --warnings=w -l "$page" >"$work/man.out" 2>"$work/man.err"
for log in "$work/groff.err" "$work/man.err"; do
	if [ -s "$log" ]; then
		cat "$log" >&2
		exit 1
	fi
done
for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' EXAMPLES; do
	grep -q "^$section\$" "$work/man.out" || {
		echo "$page: no $section section" >&2
		exit 1
	}
done
