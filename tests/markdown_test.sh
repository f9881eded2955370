#!/bin/sh
# SPDX-License-Identifier: MIT
#
# usage: markdown_test.sh FILE.md ...
# Checks that every relative link in the Markdown files leads to a file
# that exists and, where it names one, to a heading in it, and that no
# line of prose (outside code blocks and tables) is wider than 80 columns.
# A heading's anchor is its text in lower case, with each space made a
# hyphen and all but letters, digits, hyphens and underscores left out.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for file in "$@"; do
	dir=$(dirname "$file")
	# Lists "LINE TARGET" for each relative link, and reports wide lines.
	LC_ALL=C awk -v file="$file" '
		/^```/ { code = !code; next }
		code { next }
		!/^\|/ && length($0) > 80 {
			printf "%s:%d: %d columns\n", file, FNR, length($0) > "/dev/stderr"
			wide = 1
		}
		{
			line = $0
			while (match(line, /\]\([^)]*\)/)) {
				target = substr(line, RSTART + 2, RLENGTH - 3)
				line = substr(line, RSTART + RLENGTH)
				if (target !~ /^[a-z]+:/)
					print FNR, target
			}
		}
		END { exit wide }' "$file" >"$work/links" || failed=1
	while read -r line target; do
		path=${target%%#*}
		anchor=${target#"$path"}
		anchor=${anchor#\#}
		if [ -z "$path" ]; then
			linked=$file
		else
			linked=$dir/$path
		fi
		if [ ! -f "$linked" ]; then
			echo "$file:$line: no file $linked" >&2
			failed=1
			continue
		fi
		if [ -n "$anchor" ] &&
			! LC_ALL=C awk '
				/^```/ { code = !code; next }
				!code && /^#+ / {
					sub(/^#+ /, "")
					$0 = tolower($0)
					gsub(/[^a-z0-9 _-]/, "")
					gsub(/ /, "-")
					print
				}' "$linked" | grep -Fqx -- "$anchor"; then
			echo "$file:$line: no heading #$anchor in $linked" >&2
			failed=1
		fi
	done <"$work/links"
done
exit $failed
