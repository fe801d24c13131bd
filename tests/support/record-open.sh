#!/bin/sh
# Stands in for the desktop's opener in tests: instead of opening anything it appends what it was
# given to $CADHOST_OPENER_LOG, one record a call. The record is written in one piece, so a test
# that waits for it never reads half of one.
log="${CADHOST_OPENER_LOG:-/dev/null}"
record="argc=$#
"
for arg in "$@"; do
  record="${record}arg=${arg}
"
done
printf '%s' "$record" >>"$log"
