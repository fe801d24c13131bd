/*
 * Describes line types by a name, a comment and a pattern length, and binds the table and iterator
 * templates to that record type.
 */
#pragma once
// Line types. A new drawing has ByBlock, ByLayer and Continuous.

#include "db/symtab/AcDbSymbolTable.h"

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
  AcDbLinetypeTableRecord() = default;

  // The pointer belongs to the record and may dangle after setComments; copy the text to keep it.
  const ACHAR* comments() const { return m_comments.c_str(); }
  Acad::ErrorStatus setComments(const ACHAR* text);
  double patternLength() const { return m_patternLength; }
  Acad::ErrorStatus setPatternLength(double length);

 protected:
  AcDbLinetypeTableRecord(const AcDbLinetypeTableRecord&) = default;

 private:
  std::wstring m_comments;
  // Stays 0 until setPatternLength gives the record a length.
  double m_patternLength = 0;
};

class AcDbLinetypeTableIterator : public AcDbSymbolTableIteratorOf<AcDbLinetypeTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbLinetypeTable : public AcDbSymbolTableOf<AcDbLinetypeTableRecord, AcDbLinetypeTableIterator> {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLinetypeTable);
  AcDbLinetypeTable() = default;
};
