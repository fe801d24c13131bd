#!/usr/bin/env bash
# Runs the demo with a grivet-host already built: the main story
# (examples/demo/format-parts-table.scr, with a local update server) and then every example
# script, each on a first start of its own, in OUT_DIR. Checks the saved drawing with the
# independent DXF tools when they are there, and ends with a one-line summary.
#
#   scripts/run-demo.sh BIN_DIR OUT_DIR
#
# BIN_DIR holds grivet-host and Grivet.arx (build/release/bin). OUT_DIR gets the pictures, the
# drawings, the template database and each script's command line (NAME.log).
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: scripts/run-demo.sh BIN_DIR OUT_DIR" >&2
  exit 2
fi
repo="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
if [ ! -x "$bin/grivet-host" ] || [ ! -f "$bin/Grivet.arx" ]; then
  echo "run-demo: $1 holds no grivet-host and Grivet.arx; build them first (scripts/demo.sh does)." >&2
  exit 2
fi
start=$SECONDS

# The scripts open copies of the repository's drawings, so the demo never writes into the
# repository; `bin` leads to the module for the script that loads it again.
cp "$repo/examples/parts-table.dxf" "$repo/tests/data/blocks-in-cells.dxf" "$out/"
ln -sfn "$bin" "$out/bin"

story="$repo/examples/demo/format-parts-table.scr"
scripts=("$story" "$repo"/examples/*.scr)
echo "Running the demo in $out"
pictures=0
for script in "${scripts[@]}"; do
  name="$(basename "$script" .scr)"
  # Pictures count when this script wrote them, whatever a run before left in the folder.
  touch "$out/.started"
  # Each script on a first start of its own: settings in a fresh file.
  rm -f "$out/$name.reg"
  host=("$bin/grivet-host" --registry "$name.reg" --script "$script")
  # The version check asks a server of the demo's own on the loopback address, never the network.
  if grep -q '^NORVO_GRIVET_UPDATE' "$script"; then
    host=("$repo/scripts/update-server.py" "$repo/examples/07-update-list.txt" -- "${host[@]}")
  fi
  if ! (cd "$out" && "${host[@]}") >"$out/$name.log" 2>"$out/$name.err"; then
    echo "run-demo: ${script#"$repo"/} failed:" >&2
    cat "$out/$name.err" >&2
    tail -n 5 "$out/$name.log" >&2
    exit 1
  fi
  [ -s "$out/$name.err" ] || rm -f "$out/$name.err"
  taken=$(find "$out" -maxdepth 1 -name '*.png' -newer "$out/.started" | wc -l)
  pictures=$((pictures + taken))
  printf '  %-38s %2d pictures, command line in %s.log\n' "${script#"$repo"/}" "$taken" "$name"
done
rm -f "$out/.started"

drawing="$out/parts-table-formatted.dxf"
echo "The formatted drawing (DXF):  $drawing"
echo "The template database (DXF):   $out/parts-templates.db"
echo "A picture after each step:    $out/*.png ($pictures)"

# Another program opens the drawing: the corpus's checking tools, when they are there.
corpus="${GRIVET_SAMPLES:-$repo/../shared}"
tools="$corpus/tools/dxf"
checked="the independent DXF checks skipped"
if [ ! -f "$tools/validate_tables.py" ]; then
  echo "Skipped the independent DXF checks: no tools/dxf in ${GRIVET_SAMPLES:-../shared beside the repository}."
elif ! /usr/bin/python3 -c 'import ezdxf, matplotlib' 2>/dev/null; then
  echo "Skipped the independent DXF checks: Debian's python3 with ezdxf and matplotlib is missing (scripts/deps.sh installs them)."
else
  # The template database is a drawing too, read by other programs.
  if ! /usr/bin/python3 "$tools/validate_tables.py" "$drawing" "$out/parts-templates.db" >"$out/validate_tables.log" 2>&1; then
    echo "run-demo: validate_tables.py finds faults:" >&2
    cat "$out/validate_tables.log" >&2
    exit 1
  fi
  echo "validate_tables.py read the drawing and the template database and found their tables sound."
  # Its picture goes to a folder of its own: it is another program's drawing, not one of ours
  # that the tests compare.
  mkdir -p "$out/ezdxf"
  rendered="$out/ezdxf/parts-table-formatted.png"
  if ! MPLBACKEND=Agg /usr/bin/python3 "$tools/render_tables.py" "$drawing" "$rendered" >"$out/render_tables.log" 2>&1; then
    echo "run-demo: render_tables.py could not draw the drawing:" >&2
    cat "$out/render_tables.log" >&2
    exit 1
  fi
  echo "render_tables.py drew its tables from the file alone: $rendered"
  checked="the drawing checked and drawn by the DXF tools"
fi

echo "Demo done: ${#scripts[@]} scripts, $pictures pictures, $checked, in $((SECONDS - start)) s."
