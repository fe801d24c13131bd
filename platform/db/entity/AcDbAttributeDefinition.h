#pragma once
// Attribute definitions (in a block: a tag, a prompt and a default text) and attributes (the
// values a block reference carries for them).

#include "db/entity/AcDbText.h"

// The flags of an attribute definition, which its attributes take over (DXF group 70).
enum AcDbAttributeFlag : int { kAttInvisible = 1, kAttConstant = 2, kAttVerifiable = 4, kAttPreset = 8 };

// The flags' accessors, the same for definitions and attributes. Changes need the object open
// for write, as every change of an object does.
template <typename Self>
class AcDbAttributeFlags {
 public:
  bool isInvisible() const { return (m_flags & kAttInvisible) != 0; }
  Acad::ErrorStatus setInvisible(bool on) { return setFlag(kAttInvisible, on); }
  // A constant attribute has the same text in every reference and asks for nothing.
  bool isConstant() const { return (m_flags & kAttConstant) != 0; }
  Acad::ErrorStatus setConstant(bool on) { return setFlag(kAttConstant, on); }
  Acad::ErrorStatus setVerifiable(bool on) { return setFlag(kAttVerifiable, on); }
  Acad::ErrorStatus setPreset(bool on) { return setFlag(kAttPreset, on); }
  int flags() const { return m_flags; }

 protected:
  int m_flags = 0;

 private:
  Acad::ErrorStatus setFlag(int bit, bool on)
  {
    if (!static_cast<Self*>(this)->assertWriteEnabled())
      return Acad::eNotOpenForWrite;
    m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
    return Acad::eOk;
  }
};

class AcDbAttributeDefinition : public AcDbText, public AcDbAttributeFlags<AcDbAttributeDefinition> {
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


 protected:
  AcDbAttributeDefinition(const AcDbAttributeDefinition&) = default;

 private:
  friend class AcDbAttributeFlags<AcDbAttributeDefinition>;
  std::wstring m_tag;
  std::wstring m_prompt;
};

class AcDbAttribute : public AcDbText, public AcDbAttributeFlags<AcDbAttribute> {
 public:
  ACDB_DECLARE_MEMBERS(AcDbAttribute);
  AcDbAttribute() = default;

  ACHAR* tag() const;
  const ACHAR* tagConst() const { return m_tag.c_str(); }
  Acad::ErrorStatus setTag(const ACHAR* tag);
  // Takes the definition's text properties, tag and default text, placed by the reference's
  // transformation.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition, const AcGeMatrix3d& blockTransform);

 protected:
  AcDbAttribute(const AcDbAttribute&) = default;

 private:
  friend class AcDbAttributeFlags<AcDbAttribute>;
  std::wstring m_tag;
};
