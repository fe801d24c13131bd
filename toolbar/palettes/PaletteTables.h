#pragma once
// The fixed tables the palettes show, each one array that the popups, the floating palettes, the
// drop-downs and the tests walk: the ten border styles, the nine alignments and the forty colours.

#include <array>

#include "table/CellAlignment.h"
#include "table/CellBorders.h"
#include "win/windef.h"

// A cell of the border or alignment palette: its picture and its name (the operations' own names),
// which is its tooltip and, once chosen in the popup, the tooltip of the toolbar button.
struct tagPictureEntry {
  const wchar_t* bitmapName;
  const wchar_t* name;
};

// The border styles, 13 x 13 pictures; the index is the style the border operation takes.
inline constexpr std::array<tagPictureEntry, 10> kBorderStyleTable = {{
    {L"{4D98DF4F-E6F2-41ca-B945-A1FFDF1F07E5}", kBorderStyleNames[0]},
    {L"{0C483219-6A1D-48C6-9418-B27355667A36}", kBorderStyleNames[1]},
    {L"{223574A1-2CA7-448d-AEFD-F32E19AEC542}", kBorderStyleNames[2]},
    {L"{4B52CE5F-BDC4-4098-9D37-AB27930825C3}", kBorderStyleNames[3]},
    {L"{8BCDC3A8-8910-4ce2-8B4E-D87827041508}", kBorderStyleNames[4]},
    {L"{6730344D-16C3-4944-B0A6-22C75F476337}", kBorderStyleNames[5]},
    {L"{040FD48B-F998-4d61-8394-17D84A5E92AB}", kBorderStyleNames[6]},
    {L"{E13061B2-A18A-4032-AC11-C8716CF50FE5}", kBorderStyleNames[7]},
    {L"{6866F48D-7DE4-47da-B9B7-57C57553AFA1}", kBorderStyleNames[8]},
    {L"{67D39EE0-06E2-4ce0-BAA9-B3164F07C1AF}", kBorderStyleNames[9]},
}};

// The alignments, 14 x 14 pictures; the cell alignment value is the index plus 1 (1 top left ...
// 9 bottom right).
inline constexpr std::array<tagPictureEntry, 9> kAlignmentTable = {{
    {L"{06A68026-EB74-45fd-A792-ECC00F790781}", kAlignmentNames[0]},
    {L"{533FDAEC-8FB5-46cd-B269-E286F4C35581}", kAlignmentNames[1]},
    {L"{6C264F94-DFEB-4a94-9C75-052745E8E1D1}", kAlignmentNames[2]},
    {L"{1C1F5C3A-1DD5-4631-8860-4783D0623B85}", kAlignmentNames[3]},
    {L"{9BBC8441-4637-4653-97A3-A2A61A568F6B}", kAlignmentNames[4]},
    {L"{29BFD0A7-C751-4374-B0EB-C9D8A768490C}", kAlignmentNames[5]},
    {L"{726B295C-52D0-42e6-8FCC-9CAF68ED7C33}", kAlignmentNames[6]},
    {L"{22B02761-389B-431b-A87E-90C8D1C2B6C7}", kAlignmentNames[7]},
    {L"{2CACBAB3-247F-4aea-805B-7430313FAE11}", kAlignmentNames[8]},
}};

// A colour of the palette, in reading order, eight to a row. The name is the tooltip and also
// gives the editor's colour index (ColorIndexOfName).
struct tagColorEntry {
  COLORREF color;
  const wchar_t* name;
};
inline constexpr std::array<tagColorEntry, 40> kColorTable = {{
    {RGB(76, 0, 0), L"Color 18"},      {RGB(204, 51, 0), L"Color 22"},    {RGB(76, 76, 0), L"Color 58"},
    {RGB(0, 76, 0), L"Color 98"},      {RGB(0, 95, 127), L"Color 146"},   {RGB(0, 0, 153), L"Color 174"},
    {RGB(76, 76, 153), L"Color 175"},  {RGB(51, 51, 51), L"Color 250"},   {RGB(153, 0, 0), L"Color 14"},
    {RGB(204, 102, 0), L"Color 32"},   {RGB(153, 153, 0), L"Color 54"},   {RGB(0, 153, 0), L"Color 94"},
    {RGB(0, 153, 153), L"Color 134"},  {RGB(0, 0, 255), L"Blue"},         {RGB(102, 127, 204), L"Color 163"},
    {RGB(128, 128, 128), L"Color 8"},  {RGB(255, 0, 0), L"Red"},          {RGB(255, 127, 0), L"Color 30"},
    {RGB(204, 204, 0), L"Color 52"},   {RGB(76, 153, 114), L"Color 115"}, {RGB(102, 204, 204), L"Color 133"},
    {RGB(0, 127, 255), L"Color 150"},  {RGB(153, 0, 153), L"Color 214"},  {RGB(132, 132, 132), L"Color 252"},
    {RGB(255, 0, 255), L"Magenta"},    {RGB(255, 191, 0), L"Color 40"},   {RGB(255, 255, 0), L"Yellow"},
    {RGB(0, 255, 0), L"Green"},        {RGB(0, 255, 255), L"Cyan"},       {RGB(0, 191, 255), L"Color 140"},
    {RGB(153, 76, 114), L"Color 235"}, {RGB(192, 192, 192), L"Color 9"},  {RGB(255, 127, 191), L"Color 231"},
    {RGB(210, 191, 127), L"Color 31"}, {RGB(255, 255, 127), L"Color 51"}, {RGB(191, 255, 127), L"Color 71"},
    {RGB(127, 255, 255), L"Color 131"}, {RGB(127, 191, 255), L"Color 151"}, {RGB(191, 127, 255), L"Color 191"},
    {RGB(255, 255, 255), L"White"},
}};
inline constexpr int kColorColumns = 8;

// The editor's colour index a colour name stands for: "Red" ... "White" (any case) give 1 to 7,
// "Color N" gives N. -1 for a name that gives no index or one above 256.
int ColorIndexOfName(const wchar_t* name);
// Colour names and palette captions compare without regard to case.
bool EqualIgnoringCase(const wchar_t* a, const wchar_t* b);
