#!/usr/bin/env bash
# Lists the platform's functions that nothing calls or tests: names that ctags finds declared or
# defined under platform/ and that appear in the repository's sources only where they are
# declared and defined. Constructors, destructors and operators are left out. A name printed
# here is a candidate to remove, to be read before removing (a call through a macro counts, a
# call through a name built at run time does not).
# Usage: scripts/unused-platform.sh [repository root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every declaration and definition of a function under platform/: name, file, line.
git ls-files 'platform/*.h' 'platform/*.cpp' |
  ctags -L - -x --languages=C++ --kinds-C++=fp --extras=-q --_xformat='%N %F %n %s' |
  awk '$1 != $4 && $1 !~ /^(~|operator)/ { print $1, $2, $3 }' | sort > "$work/tags"

# How often each word appears in all sources, tests and scripts included.
git ls-files '*.h' '*.cpp' '*.c' '*.rc' '*.scr' '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' |
  xargs grep -ohE '[A-Za-z_][A-Za-z0-9_]*' | sort | uniq -c | awk '{ print $2, $1 }' | sort > "$work/words"

# Unused: the name appears no more often than ctags saw it declared and defined.
awk '{ n[$1]++; where[$1] = where[$1] " " $2 ":" $3 } END { for (k in n) print k, n[k], where[k] }' "$work/tags" |
  sort | join - "$work/words" |
  awk '{ if ($NF <= $2) { $2 = ""; $NF = ""; print } }' | sed 's/  */ /g; s/ $//'
