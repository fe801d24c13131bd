/*
 * Keeps the data of a text style (sizes, a scale, an angle and two font file names) in a symbol
 * table record that takes its name and flags from its base. The getters read fields directly,
 * while changes go through setters that report an error status. The table and iterator classes
 * only bind the shared templates to this record type, so lookups and walks hand back text style
 * records without a cast.
 */
#pragma once
// Text styles.

#include "db/symtab/AcDbSymbolTable.h"

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
 public:
  ACDB_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
  AcDbTextStyleTableRecord() = default;

  // 0: the height is given where the style is used.
  double textSize() const { return m_textSize; }
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const { return m_xScale; }
  Acad::ErrorStatus setXScale(double scale);
  double obliquingAngle() const { return m_obliquing; }
  Acad::ErrorStatus setObliquingAngle(double angle);
  double priorSize() const { return m_priorSize; }
  Acad::ErrorStatus setPriorSize(double size);
  const ACHAR* fileName() const { return m_fileName.c_str(); }
  Acad::ErrorStatus setFileName(const ACHAR* file);
  const ACHAR* bigFontFileName() const { return m_bigFont.c_str(); }
  Acad::ErrorStatus setBigFontFileName(const ACHAR* file);

 protected:
  AcDbTextStyleTableRecord(const AcDbTextStyleTableRecord&) = default;

 private:
  double m_textSize = 0;
  double m_xScale = 1;
  // The setter keeps the magnitude below 1.48353, for slants to either side.
  double m_obliquing = 0;
  double m_priorSize = 0.2;
  std::wstring m_fileName = L"txt";
  std::wstring m_bigFont;
};

class AcDbTextStyleTableIterator : public AcDbSymbolTableIteratorOf<AcDbTextStyleTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbTextStyleTable : public AcDbSymbolTableOf<AcDbTextStyleTableRecord, AcDbTextStyleTableIterator> {
 public:
  ACDB_DECLARE_MEMBERS(AcDbTextStyleTable);
  AcDbTextStyleTable() = default;
};
