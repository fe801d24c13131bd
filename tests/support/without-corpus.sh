#!/bin/sh
# Runs a test program with the optional corpus folder pointed at an empty folder: the program
# passes, and the tests that need the sample drawings or the checking programs skip, saying
# which is missing.
empty=$(mktemp -d) || exit 1
trap 'rmdir "$empty"' EXIT
out=$(GRIVET_SAMPLES="$empty" "$@" 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || exit "$status"
for missing in "the sample drawings are not in samples/dxf of $empty" \
               "the checking programs are not in tools/dxf of $empty"; do
  if ! printf '%s\n' "$out" | grep -qF "$missing"; then
    echo "No test skipped with: $missing"
    exit 1
  fi
done
