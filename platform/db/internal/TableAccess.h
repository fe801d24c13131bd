#pragma once
// What readers and writers of drawing files do to a table beyond its public operations: the
// table-wide override flags and margins as a file stores them, and what a file gave the
// table that it keeps without modelling.

#include "db/table/AcDbTable.h"

struct AcDbTableAccess {
  static std::uint32_t tableOverrides(const AcDbTable& table) { return table.m_tableOverrides; }
  static void setTableOverrides(AcDbTable& table, std::uint32_t bits) { table.m_tableOverrides = bits; }
  // The margins the table holds, whether or not the flags say it sets them.
  static double horzMargin(const AcDbTable& table) { return table.m_horzMargin; }
  static double vertMargin(const AcDbTable& table) { return table.m_vertMargin; }
  static void setMargins(AcDbTable& table, double horizontal, double vertical)
  {
    table.m_horzMargin = horizontal;
    table.m_vertMargin = vertical;
  }
  static dbtable::KeptTableOverrides& kept(AcDbTable& table) { return table.m_keptOverrides; }
  static const dbtable::KeptTableOverrides& kept(const AcDbTable& table) { return table.m_keptOverrides; }
  static dbtable::TableGrid& grid(AcDbTable& table) { return table.m_grid; }
  static AcDbObjectId graphicsBlock(const AcDbTable& table) { return table.m_block; }
  // Whether the table holds what a file gave it, unchanged since it was read.
  static bool isAsRead(const AcDbTable& table) { return table.m_asRead; }
  // A table read from a file keeps the row heights the file gave it.
  static void setAsRead(AcDbTable& table, bool asRead)
  {
    table.m_asRead = asRead;
    if (asRead)
      table.m_cellsToFit.clear();
  }
};
