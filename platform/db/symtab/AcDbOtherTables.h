#pragma once
// The symbol tables that a drawing file carries and nothing here works with: registered
// applications, viewports, views, coordinate systems and dimension styles. Their records hold
// a name; whatever else a file gave them is kept with the record and written back.

#include "db/symtab/AcDbSymbolTable.h"

#define ACDB_NAMED_RECORD_TABLE(PREFIX, LEADING_STAR)                                           \
  class PREFIX##TableRecord : public AcDbSymbolTableRecord {                                   \
   public:                                                                                     \
    ACDB_DECLARE_MEMBERS(PREFIX##TableRecord);                                                 \
    PREFIX##TableRecord() = default;                                                           \
                                                                                               \
   protected:                                                                                  \
    PREFIX##TableRecord(const PREFIX##TableRecord&) = default;                                 \
    bool allowsLeadingStar() const override { return LEADING_STAR; }                           \
  };                                                                                           \
  class PREFIX##TableIterator : public AcDbSymbolTableIteratorOf<PREFIX##TableRecord> {        \
   public:                                                                                     \
    using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;                                \
  };                                                                                           \
  class PREFIX##Table : public AcDbSymbolTableOf<PREFIX##TableRecord, PREFIX##TableIterator> { \
   public:                                                                                     \
    ACDB_DECLARE_MEMBERS(PREFIX##Table);                                                       \
    PREFIX##Table() = default;                                                                 \
  };

ACDB_NAMED_RECORD_TABLE(AcDbRegApp, false)
// "*Active" is the viewport of the model.
ACDB_NAMED_RECORD_TABLE(AcDbViewport, true)
ACDB_NAMED_RECORD_TABLE(AcDbView, false)
ACDB_NAMED_RECORD_TABLE(AcDbUCS, false)
ACDB_NAMED_RECORD_TABLE(AcDbDimStyle, false)

#undef ACDB_NAMED_RECORD_TABLE
