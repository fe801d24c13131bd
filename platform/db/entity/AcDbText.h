/*
 * Stores one line of text with its placement, size, slant, alignment modes and style. Two points
 * are kept: the position anchors the text while both modes are at their defaults, and the
 * alignment point takes over as soon as either one differs. A transform moves both points, so the
 * modes can be changed afterwards without losing the place. The style is filled in from the
 * database when the text joins it without one of its own.
 */
#pragma once
// A single line of text.

#include <string>

#include "db/entity/AcDbEntity.h"

class AcDbText : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbText);
  AcDbText() = default;
  // A height that is not positive and finite, such as the default 0, becomes 0.2. The alignment
  // point starts out equal to the position.
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0, double rotation = 0);

  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  // The point the text is aligned on for other than left and base alignment.
  AcGePoint3d alignmentPoint() const { return m_alignment; }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p);
  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double height);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double angle);
  double widthFactor() const { return m_widthFactor; }
  Acad::ErrorStatus setWidthFactor(double factor);
  double oblique() const { return m_oblique; }
  Acad::ErrorStatus setOblique(double angle);
  AcGeVector3d normal() const { return m_normal; }
  AcDbObjectId textStyle() const { return m_style; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  AcDb::TextHorzMode horizontalMode() const { return m_horzMode; }
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const { return m_vertMode; }
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);

  // A copy the caller frees with delete[] (or acutDelString).
  ACHAR* textString() const;
  // Points into m_text, so it is good until the string changes or the object goes.
  const ACHAR* textStringConst() const { return m_text.c_str(); }
  Acad::ErrorStatus setTextString(const ACHAR* text);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override;

 protected:
  AcDbText(const AcDbText&) = default;
  void subAddedToDatabase() override;

 private:
  AcGePoint3d m_position, m_alignment;
  double m_height = 0.2;
  double m_rotation = 0;
  double m_widthFactor = 1;
  // In radians; setOblique keeps its size below 1.48353.
  double m_oblique = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  // May be null while the text is in no database.
  AcDbObjectId m_style;
  AcDb::TextHorzMode m_horzMode = AcDb::kTextLeft;
  AcDb::TextVertMode m_vertMode = AcDb::kTextBase;
  std::wstring m_text;
};
