#!/usr/bin/env bash
# Checks that every include inside platform/ points to its own folder or a lower one, and that a
# folder's internal/ and impl/ headers are included only from inside that folder.
# Usage: scripts/check-layers.sh [repository root]; prints each offending line, fails if any.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Bottom up: a folder may include only those before it, and itself.
order="rx user ge res win db ed gs acui os"

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' platform |
  awk -v order="$order" '
    BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
    {
      split($0, part, ":"); file = part[1]; line = part[2]
      match($0, /"[^"]+"/); target = substr($0, RSTART + 1, RLENGTH - 2)
      split(file, f, "/"); from = f[2]
      split(target, t, "/"); to = t[1]
      if (!(to in rank)) next
      if (!(from in rank)) {
        printf "%s:%s: folder platform/%s is not in the layer order\n", file, line, from; bad = 1
      } else if (rank[to] > rank[from]) {
        printf "%s:%s: platform/%s includes the higher platform/%s: %s\n", file, line, from, to, target; bad = 1
      }
      if (match(target, /\/(internal|impl)\//)) {
        owner = substr(target, 1, RSTART - 1)
        if (index(file, "platform/" owner "/") != 1) {
          printf "%s:%s: reaches into the private headers of platform/%s: %s\n", file, line, owner, target; bad = 1
        }
      }
    }
    END {
      if (bad) exit 1
      print "platform includes point down: " order
    }' >&2
