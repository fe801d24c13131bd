#pragma once
// The format properties of a table cell, each with the group code that stores it in a cell
// record of a table entity and its bit in the cell's override flags. Readers, writers and
// dumps walk this one list; the table answers for any property by its number.

#include <cstdint>
#include <variant>

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"

enum class CellProperty : std::uint8_t {
  Alignment,
  BackgroundFillNone,
  BackgroundColor,
  ContentColor,
  TextStyle,
  TextHeight,
  TopColor,
  RightColor,
  BottomColor,
  LeftColor,
  TopLineWeight,
  RightLineWeight,
  BottomLineWeight,
  LeftLineWeight,
  TopVisibility,
  RightVisibility,
  BottomVisibility,
  LeftVisibility,
};

// Alignment and line weights are integers, visibility is true for a shown line, the fill
// flag is true for no fill, text styles are ids.
using CellValue = std::variant<std::int32_t, double, bool, AcCmColor, AcDbObjectId>;

enum class CellValueKind : std::uint8_t { Integer, Real, Flag, Color, ObjectId };

struct CellPropertyInfo {
  CellProperty property;
  short groupCode;
  std::uint32_t overrideBit;
  CellValueKind kind;
  int edge;          // the grid line (1 top, 2 right, 4 bottom, 8 left), 0 for the cell's own
  const char* name;  // for dumps
};

inline constexpr CellPropertyInfo kCellProperties[] = {
    {CellProperty::Alignment, 170, 0x1, CellValueKind::Integer, 0, "alignment"},
    {CellProperty::BackgroundFillNone, 283, 0x2, CellValueKind::Flag, 0, "fillNone"},
    {CellProperty::BackgroundColor, 63, 0x4, CellValueKind::Color, 0, "fillColor"},
    {CellProperty::ContentColor, 64, 0x8, CellValueKind::Color, 0, "textColor"},
    {CellProperty::TextStyle, 7, 0x10, CellValueKind::ObjectId, 0, "textStyle"},
    {CellProperty::TextHeight, 140, 0x20, CellValueKind::Real, 0, "textHeight"},
    {CellProperty::TopColor, 69, 0x40, CellValueKind::Color, 1, "topColor"},
    {CellProperty::RightColor, 65, 0x80, CellValueKind::Color, 2, "rightColor"},
    {CellProperty::BottomColor, 66, 0x100, CellValueKind::Color, 4, "bottomColor"},
    {CellProperty::LeftColor, 68, 0x200, CellValueKind::Color, 8, "leftColor"},
    {CellProperty::TopLineWeight, 279, 0x400, CellValueKind::Integer, 1, "topLineWeight"},
    {CellProperty::RightLineWeight, 275, 0x800, CellValueKind::Integer, 2, "rightLineWeight"},
    {CellProperty::BottomLineWeight, 276, 0x1000, CellValueKind::Integer, 4, "bottomLineWeight"},
    {CellProperty::LeftLineWeight, 278, 0x2000, CellValueKind::Integer, 8, "leftLineWeight"},
    {CellProperty::TopVisibility, 289, 0x4000, CellValueKind::Flag, 1, "topVisible"},
    {CellProperty::RightVisibility, 285, 0x8000, CellValueKind::Flag, 2, "rightVisible"},
    {CellProperty::BottomVisibility, 286, 0x10000, CellValueKind::Flag, 4, "bottomVisible"},
    {CellProperty::LeftVisibility, 288, 0x20000, CellValueKind::Flag, 8, "leftVisible"},
};

constexpr const CellPropertyInfo& cellPropertyInfo(CellProperty property)
{
  return kCellProperties[static_cast<int>(property)];
}

// The table-wide properties the table models, each with the group code that stores it in a
// table entity and its bit in the table's override flags. The other table-wide overrides a
// file gives (by kind of row) are kept as the file gave them.
enum class TableProperty : std::uint8_t { HorizontalMargin, VerticalMargin };

struct TablePropertyInfo {
  TableProperty property;
  short groupCode;
  std::uint32_t overrideBit;
  const char* name;  // for dumps
};

inline constexpr TablePropertyInfo kTableProperties[] = {
    {TableProperty::HorizontalMargin, 40, 0x08, "horizontalMargin"},
    {TableProperty::VerticalMargin, 41, 0x10, "verticalMargin"},
};

constexpr const TablePropertyInfo& tablePropertyInfo(TableProperty property)
{
  return kTableProperties[static_cast<int>(property)];
}

// What a grid-line property sets on its line.
enum class EdgeAspect : std::uint8_t { Color, LineWeight, Visibility };

constexpr EdgeAspect edgeAspect(CellProperty property)
{
  int p = static_cast<int>(property);
  return p < static_cast<int>(CellProperty::TopLineWeight)      ? EdgeAspect::Color
         : p < static_cast<int>(CellProperty::TopVisibility)    ? EdgeAspect::LineWeight
                                                                : EdgeAspect::Visibility;
}

// The property of one aspect of one edge (1 top, 2 right, 4 bottom, 8 left).
constexpr CellProperty edgeProperty(EdgeAspect aspect, int edge)
{
  int side = edge == 1 ? 0 : edge == 2 ? 1 : edge == 4 ? 2 : 3;
  int base = aspect == EdgeAspect::Color        ? static_cast<int>(CellProperty::TopColor)
             : aspect == EdgeAspect::LineWeight ? static_cast<int>(CellProperty::TopLineWeight)
                                                : static_cast<int>(CellProperty::TopVisibility);
  return static_cast<CellProperty>(base + side);
}
