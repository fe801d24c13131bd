#pragma once
// Attribute definitions (in a block: a tag, a prompt and a default text) and attributes (the
// values a block reference carries for them).

#include "db/entity/AcDbText.h"

class AcDbAttributeDefinition : public AcDbText {
 public:
  ACDB_DECLARE_MEMBERS(AcDbAttributeDefinition);
  AcDbAttributeDefinition() = default;
  AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, const ACHAR* prompt,
                          AcDbObjectId style = AcDbObjectId::kNull);

  // Copies the caller frees with delete[] (or acutDelString).
  ACHAR* tag() const;
  ACHAR* prompt() const;
  const ACHAR* tagConst() const { return m_tag.c_str(); }
  const ACHAR* promptConst() const { return m_prompt.c_str(); }
  // Tags have no blanks; an empty tag is refused.
  Acad::ErrorStatus setTag(const ACHAR* tag);
  Acad::ErrorStatus setPrompt(const ACHAR* prompt);

  bool isInvisible() const { return (m_flags & 1) != 0; }
  Acad::ErrorStatus setInvisible(bool on);
  // A constant attribute has the same text in every reference and asks for nothing.
  bool isConstant() const { return (m_flags & 2) != 0; }
  Acad::ErrorStatus setConstant(bool on);
  bool isVerifiable() const { return (m_flags & 4) != 0; }
  Acad::ErrorStatus setVerifiable(bool on);
  bool isPreset() const { return (m_flags & 8) != 0; }
  Acad::ErrorStatus setPreset(bool on);
  int flags() const { return m_flags; }

 protected:
  AcDbAttributeDefinition(const AcDbAttributeDefinition&) = default;

 private:
  Acad::ErrorStatus setFlag(int bit, bool on);
  std::wstring m_tag;
  std::wstring m_prompt;
  int m_flags = 0;
};

class AcDbAttribute : public AcDbText {
 public:
  ACDB_DECLARE_MEMBERS(AcDbAttribute);
  AcDbAttribute() = default;

  ACHAR* tag() const;
  const ACHAR* tagConst() const { return m_tag.c_str(); }
  Acad::ErrorStatus setTag(const ACHAR* tag);
  bool isInvisible() const { return (m_flags & 1) != 0; }
  Acad::ErrorStatus setInvisible(bool on);
  bool isConstant() const { return (m_flags & 2) != 0; }
  Acad::ErrorStatus setConstant(bool on);
  bool isVerifiable() const { return (m_flags & 4) != 0; }
  Acad::ErrorStatus setVerifiable(bool on);
  bool isPreset() const { return (m_flags & 8) != 0; }
  Acad::ErrorStatus setPreset(bool on);
  int flags() const { return m_flags; }
  // Takes the definition's text properties, tag and default text, placed by the reference's
  // transformation.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition, const AcGeMatrix3d& blockTransform);

 protected:
  AcDbAttribute(const AcDbAttribute&) = default;

 private:
  Acad::ErrorStatus setFlag(int bit, bool on);
  std::wstring m_tag;
  int m_flags = 0;
};
