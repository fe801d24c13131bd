#!/usr/bin/env bash
# Checks that includes point down the layers: inside platform/ each folder includes its own and
# lower ones, and no folder's internal/ or impl/ headers from outside it; in the plug-in each
# folder includes its own, lower plug-in folders and the platform, never the host.
# Usage: scripts/check-layers.sh [repository root]; prints each offending line, fails if any.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Bottom up: a folder may include only those before it, and itself.
platform="rx user ge res win afx db ed gs acui os"
plugin="resources base table blocks templates toolbar update app"

# check ORDER DEPTH FOLDER...: DEPTH is the path component that names a file's layer.
check() {
  local order="$1" depth="$2"
  shift 2
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' "$@" |
    awk -v order="$order" -v depth="$depth" '
      BEGIN { n = split(order, names, " "); for (i = 1; i <= n; i++) rank[names[i]] = i }
      {
        split($0, part, ":"); file = part[1]; line = part[2]
        match($0, /"[^"]+"/); target = substr($0, RSTART + 1, RLENGTH - 2)
        split(file, f, "/"); from = f[depth]
        split(target, t, "/"); to = t[1]
        if (depth == 1 && to == "host") {
          printf "%s:%s: the plug-in includes the host: %s\n", file, line, target; bad = 1
        }
        if (!(to in rank)) next
        if (!(from in rank)) {
          printf "%s:%s: folder %s is not in the layer order\n", file, line, from; bad = 1
        } else if (rank[to] > rank[from]) {
          printf "%s:%s: %s includes the higher %s: %s\n", file, line, from, to, target; bad = 1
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
        print "includes point down: " order
      }' >&2
}

status=0
check "$platform" 2 platform || status=1
# shellcheck disable=SC2086
check "$plugin" 1 $plugin || status=1
exit "$status"
