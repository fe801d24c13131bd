#!/usr/bin/env bash
# Writes the fuzz targets' seeds: small files of every kind the readers know, written by hand
# here and by our own writers (grivet-host saves the drawings; the settings are in the form the
# hive writes). The seeds are kept in the repository; run this again when the writers change.
#   fuzz/seeds/make-seeds.sh [GRIVET_HOST]     (default build/ci/bin/grivet-host)
set -euo pipefail
cd "$(dirname "$0")"
host="$(realpath "${1:-../../build/ci/bin/grivet-host}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# DXF text from "code value" pairs, one pair a line.
dxf() { awk 'NF { code = $1; $1 = ""; sub(/^ /, ""); printf "%3d\n%s\n", code, $0 }'; }

# A block with an attribute definition, a line and a reference to a second block (a circle,
# an aligned text and a multiline text); in model space a reference with its attribute, a
# polyline with an arc, a solid, a ray and a text.
dxf > "$work/blocks.dxf" <<'EOF'
0 SECTION
2 HEADER
9 $ACADVER
1 AC1021
0 ENDSEC
0 SECTION
2 BLOCKS
0 BLOCK
2 INNER
70 0
10 0
20 0
30 0
0 CIRCLE
8 0
10 1
20 1
30 0
40 0.5
0 TEXT
8 0
10 0
20 0
30 0
40 0.25
1 inner
72 1
73 2
11 1
21 0
31 0
0 MTEXT
8 0
10 0
20 2
30 0
40 0.2
41 3
71 5
1 one\Ptwo
0 ENDBLK
0 BLOCK
2 OUTER
70 2
10 0
20 0
30 0
0 LINE
8 0
10 0
20 0
30 0
11 4
21 2
31 0
0 ATTDEF
8 0
10 0
20 -1
30 0
40 0.25
1 value
3 Value?
2 TAG
70 0
0 INSERT
8 0
2 INNER
10 2
20 0
30 0
41 2
42 2
43 2
50 30
0 ENDBLK
0 ENDSEC
0 SECTION
2 ENTITIES
0 INSERT
8 0
66 1
2 OUTER
10 10
20 10
30 0
0 ATTRIB
8 0
10 10
20 9
30 0
40 0.25
1 given
2 TAG
70 0
0 SEQEND
8 0
0 POLYLINE
8 0
66 1
70 1
0 VERTEX
8 0
10 0
20 0
30 0
42 0.5
0 VERTEX
8 0
10 5
20 0
30 0
0 VERTEX
8 0
10 5
20 5
30 0
0 SEQEND
8 0
0 SOLID
8 0
62 1
10 0
20 0
30 0
11 1
21 0
31 0
12 0
22 1
32 0
13 1
23 1
33 0
0 RAY
8 0
10 0
20 0
30 0
11 1
21 1
31 0
0 TEXT
8 0
10 0
20 -2
30 0
40 0.5
1 text
0 ENDSEC
0 EOF
EOF

# Blocks that show one another twice over, four deep.
{
  printf '0 SECTION\n2 BLOCKS\n'
  printf '0 BLOCK\n2 B0\n70 0\n10 0\n20 0\n30 0\n0 LINE\n8 0\n10 0\n20 0\n30 0\n11 1\n21 1\n31 0\n0 ENDBLK\n'
  for level in 1 2 3 4; do
    printf '0 BLOCK\n2 B%d\n70 0\n10 0\n20 0\n30 0\n' "$level"
    for x in 0 2; do printf '0 INSERT\n8 0\n2 B%d\n10 %d\n20 0\n30 0\n' $((level - 1)) "$x"; done
    printf '0 ENDBLK\n'
  done
  printf '0 ENDSEC\n0 SECTION\n2 ENTITIES\n0 INSERT\n8 0\n2 B4\n10 0\n20 0\n30 0\n0 ENDSEC\n0 EOF\n'
} | dxf > "$work/nested.dxf"

# Each drawing as our writer writes it; tables made by the editor's commands.
save() { # NAME SCRIPT-LINES...
  local name="$1"
  shift
  printf '%s\n' "$@" "SAVEAS" "$work/out-$name.dxf" > "$work/$name.scr"
  "$host" --no-modules --registry "$work/registry.reg" --script "$work/$name.scr" > /dev/null
  cp "$work/out-$name.dxf" "dxf_reader/$name.dxf"
}
mkdir -p dxf_reader registry_file
# The hand-made ones as they are too: a few hundred bytes run many times faster.
cp "$work/blocks.dxf" dxf_reader/blocks-by-hand.dxf
cp "$work/nested.dxf" dxf_reader/nested-by-hand.dxf
save empty "NEW"
save blocks "OPEN" "$work/blocks.dxf"
save nested "OPEN" "$work/nested.dxf"
save table "TABLE" "3" "2" "1.5" "10" "0,0" "CELLTEXT" "5,-1" "Part" "CELLTEXT" "15,-3" "A longer text" \
  "TABLESTYLE" "Narrow" "0.1" "0.1" "TABLE" "1" "1" "1" "4" "30,0"

# Settings files as the hive writes them: every kind of value, nested keys, a long binary.
cat > registry_file/settings.reg <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Maker\Product]
"Path"="C:\\Templates\\\"quoted\" db.db"
@="the default value"
"Count"=dword:0000000a
"Expand"=hex(2):25,00,55,00,53,00,45,00,52,00,25,00,00,00
"Lines"=hex(7):6f,00,6e,00,65,00,00,00,74,00,77,00,6f,00,00,00,00,00
"Big"=hex(b):01,02,03,04,05,06,07,08
"Nothing"=hex(0):
"Bytes"=hex:00,07,0e,15,1c,23,2a,31,38,3f,46,4d,54,5b,62,69,70,77,7e,85,8c,93,9a,a1,\
  a8,af,b6,bd,c4,cb,d2,d9,e0,e7

[HKEY_CURRENT_USER\Software\Maker\Product\Toolbars\Bar 1]
"Docked"=dword:00000001

EOF
printf 'Windows Registry Editor Version 5.00\n\n' > registry_file/empty.reg
