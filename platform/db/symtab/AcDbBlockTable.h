/*
 * Binds the generic symbol table and iterator templates to block records, and gives the fixed
 * names of the layout blocks.
 */
#pragma once
// The table of block definitions.

#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/symtab/AcDbSymbolTable.h"

class AcDbBlockTableIterator : public AcDbSymbolTableIteratorOf<AcDbBlockTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbBlockTable : public AcDbSymbolTableOf<AcDbBlockTableRecord, AcDbBlockTableIterator> {
 public:
  ACDB_DECLARE_MEMBERS(AcDbBlockTable);
  AcDbBlockTable() = default;
};

// The names of the layout blocks.
inline constexpr const ACHAR* ACDB_MODEL_SPACE = L"*Model_Space";
// Further paper spaces add a number, as in *Paper_Space0.
inline constexpr const ACHAR* ACDB_PAPER_SPACE = L"*Paper_Space";
