#!/bin/sh
# Stands in for the desktop's opener in tests: instead of opening anything it appends what it was
# given to $CADHOST_OPENER_LOG, one record a call.
log="${CADHOST_OPENER_LOG:-/dev/null}"
{
  printf 'argc=%s\n' "$#"
  for arg in "$@"; do printf 'arg=%s\n' "$arg"; done
} >>"$log"
