/*
 * Stores multiline text as one raw string with its placement, height, wrap width and style. Line
 * breaks stay in the string and are interpreted when the extents are computed, so setContents does
 * no parsing. Moving the text updates location, height, width, rotation and normal together and
 * needs a uniform scale. A text without a style of its database takes the current one on joining
 * it.
 */
#pragma once
// Multiline text: lines end at "\P" or a line break; attachment 1 top left ... 9 bottom right.

#include <string>

#include "db/entity/AcDbEntity.h"

class AcDbMText : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbMText);
  AcDbMText() = default;

  AcGePoint3d location() const { return m_location; }
  Acad::ErrorStatus setLocation(const AcGePoint3d& p);
  double textHeight() const { return m_height; }
  Acad::ErrorStatus setTextHeight(double height);
  // 0: no wrapping.
  double width() const { return m_width; }
  Acad::ErrorStatus setWidth(double width);
  AcDb::AttachmentPoint attachment() const { return m_attachment; }
  Acad::ErrorStatus setAttachment(AcDb::AttachmentPoint attachment);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double angle);
  AcGeVector3d normal() const { return m_normal; }
  AcDbObjectId textStyle() const { return m_style; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);

  // A copy the caller frees with delete[] (or acutDelString).
  ACHAR* contents() const;
  // Points into m_contents, so it must not be kept past a change of the contents or the life of
  // the object.
  const ACHAR* contentsConst() const { return m_contents.c_str(); }
  Acad::ErrorStatus setContents(const ACHAR* text);

  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override;

 protected:
  AcDbMText(const AcDbMText&) = default;
  void subAddedToDatabase() override;

 private:
  AcGePoint3d m_location;
  double m_height = 0.2;
  // At 0 the extents take their width from the longest line instead.
  double m_width = 0;
  AcDb::AttachmentPoint m_attachment = AcDb::kTopLeft;
  double m_rotation = 0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  AcDbObjectId m_style;
  std::wstring m_contents;
};
