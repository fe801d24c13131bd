/*
 * Describes layers as named symbol table records with a colour, a linetype, a line weight and
 * their on and plot states, and binds the table and iterator templates to that record type. The
 * linetype is held as an object id, so it is reached through the database.
 */
#pragma once
// Layers.

#include "db/AcCmColor.h"
#include "db/symtab/AcDbSymbolTable.h"

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLayerTableRecord);
  AcDbLayerTableRecord();

  AcCmColor color() const { return m_color; }
  Acad::ErrorStatus setColor(const AcCmColor& color);
  AcDbObjectId linetypeObjectId() const { return m_linetype; }
  Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId linetype);
  AcDb::LineWeight lineWeight() const { return m_lineWeight; }
  // Layers take real weights and Default, never ByLayer or ByBlock.
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
  bool isOff() const { return m_off; }
  // These setters return nothing, so unlike setColor they cannot report a refused change to the
  // caller.
  void setIsOff(bool off);
  void setIsLocked(bool locked);
  bool isPlottable() const { return m_plottable; }
  void setIsPlottable(bool plottable);

  // The visitor gets ids by reference and can therefore replace them.
  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override;

 protected:
  AcDbLayerTableRecord(const AcDbLayerTableRecord&) = default;

 private:
  AcCmColor m_color;
  AcDbObjectId m_linetype;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLwDefault;
  bool m_off = false;
  bool m_plottable = true;
};

class AcDbLayerTableIterator : public AcDbSymbolTableIteratorOf<AcDbLayerTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbLayerTable : public AcDbSymbolTableOf<AcDbLayerTableRecord, AcDbLayerTableIterator> {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLayerTable);
  AcDbLayerTable() = default;
};
