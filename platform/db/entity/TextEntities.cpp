// Single-line text, attribute definitions, attributes and multiline text.

#include <algorithm>
#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbText.h"
#include "db/internal/Stub.h"
#include "db/internal/Setters.h"
#include "db/internal/Text.h"
#include "db/symtab/AcDbTextStyleTable.h"

// Attribute definitions and attributes are both registered under AcDbText, from which they take
// placement, extents and style handling.
ACRX_DEFINE_MEMBERS_DXF(AcDbText, AcDbEntity, L"TEXT")
ACRX_DEFINE_MEMBERS_DXF(AcDbAttributeDefinition, AcDbText, L"ATTDEF")
ACRX_DEFINE_MEMBERS_DXF(AcDbAttribute, AcDbText, L"ATTRIB")
ACRX_DEFINE_MEMBERS_DXF(AcDbMText, AcDbEntity, L"MTEXT")

using dbinternal::copyText;

namespace {

// NaN fails the first comparison and infinity the second test, so neither can get into a height or
// width factor.
bool validSize(double value) { return value > 0 && std::isfinite(value); }

// An id passes when the object behind it casts to a text style record.
bool isTextStyle(AcDbObjectId id) { return AcDbTextStyleTableRecord::cast(dbinternal::peek(id)) != nullptr; }

// Tags are single words.
bool validTag(const ACHAR* tag)
{
  if (tag == nullptr || *tag == 0)
    return false;
  // Besides the space, the test refuses all characters below 32, so tabs and line breaks cannot
  // split a tag.
  for (const ACHAR* p = tag; *p; ++p)
    if (*p == L' ' || *p < 32)
      return false;
  return true;
}

// A text of a database without its own style takes the database's current one.
void takeDefaultStyle(AcDbObjectId& style, const AcDbDatabase* db)
{
  // A style id of another database is treated like a missing one.
  if (style.isNull() || style.database() != db)
    style = db->textstyle();
}

}  // namespace

// ---- Text -----------------------------------------------------------------------------------

AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : m_position(position), m_alignment(position), m_height(validSize(height) ? height : 0.2),
      m_rotation(rotation), m_style(style), m_text(text ? text : L"")
{
}

// Spares each setter from writing out its assignment. CHECK is an expression on the setter's
// parameter `value`, and `true` stands where any value will do.
#define TEXT_SETTER(CLASS, NAME, TYPE, MEMBER, CHECK) DB_CHECKED_SETTER(CLASS, NAME, TYPE, MEMBER = value, CHECK)

// Sizes must be positive and finite, while the width of a multiline text may also be 0 for no
// wrapping. NaN fails the range tests too: for the oblique angle, fabs(NaN) < 1.48353 is false.
// The mode and attachment ranges matter because the extents are computed from them.
TEXT_SETTER(AcDbText, setPosition, const AcGePoint3d&, m_position, true)
TEXT_SETTER(AcDbText, setAlignmentPoint, const AcGePoint3d&, m_alignment, true)
TEXT_SETTER(AcDbText, setHeight, double, m_height, validSize(value))
TEXT_SETTER(AcDbText, setRotation, double, m_rotation, std::isfinite(value))
TEXT_SETTER(AcDbText, setWidthFactor, double, m_widthFactor, validSize(value))
TEXT_SETTER(AcDbText, setOblique, double, m_oblique, std::fabs(value) < 1.48353)  // within 85 degrees
TEXT_SETTER(AcDbText, setTextStyle, AcDbObjectId, m_style, isTextStyle(value))
TEXT_SETTER(AcDbText, setHorizontalMode, AcDb::TextHorzMode, m_horzMode, value >= 0 && value <= 5)
TEXT_SETTER(AcDbText, setVerticalMode, AcDb::TextVertMode, m_vertMode, value >= 0 && value <= 3)
TEXT_SETTER(AcDbMText, setLocation, const AcGePoint3d&, m_location, true)
TEXT_SETTER(AcDbMText, setTextHeight, double, m_height, validSize(value))
TEXT_SETTER(AcDbMText, setWidth, double, m_width, value >= 0 && std::isfinite(value))
TEXT_SETTER(AcDbMText, setAttachment, AcDb::AttachmentPoint, m_attachment, value >= 1 && value <= 9)
TEXT_SETTER(AcDbMText, setRotation, double, m_rotation, std::isfinite(value))
TEXT_SETTER(AcDbMText, setTextStyle, AcDbObjectId, m_style, isTextStyle(value))

#undef TEXT_SETTER

ACHAR* AcDbText::textString() const { return copyText(m_text); }

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Null clears the text, as a std::wstring cannot be assigned from a null pointer.
  m_text = text ? text : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::getGeomExtents(AcDbExtents& extents) const
{
  // The width is an estimate from the number of characters and a fixed advance, not from the
  // glyphs of the style's font. Doubling the height or the width factor doubles it.
  double width = static_cast<double>(m_text.size()) * m_height * m_widthFactor * dbinternal::kCharAdvance;
  // Once either mode leaves its default, the alignment point is the anchor and the position plays
  // no part in the box.
  bool aligned = m_horzMode != AcDb::kTextLeft || m_vertMode != AcDb::kTextBase;
  // fx and fy tell where the anchor sits in the box, as fractions of its width and height. Centred
  // text has fx = 0.5, right-aligned text 1.0, and the remaining horizontal modes 0.
  double fx = m_horzMode == AcDb::kTextCenter || m_horzMode == AcDb::kTextMid ? 0.5
              : m_horzMode == AcDb::kTextRight                                 ? 1.0
                                                                               : 0.0;
  // kTextMid centres both ways, so it sets fy to 0.5 as well, unless the vertical mode is top,
  // which is tested first.
  double fy = m_vertMode == AcDb::kTextTop ? 1.0 : m_vertMode == AcDb::kTextVertMid || m_horzMode == AcDb::kTextMid ? 0.5 : 0.0;
  extents = dbinternal::textBox(aligned ? m_alignment : m_position, width, m_height, fx, fy, m_rotation);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform)
{
  // One height and one width factor cannot describe a non-uniform scale, so it is refused before
  // anything changes.
  if (!xform.isUniScaledOrtho())
    return Acad::eCannotScaleNonUniformly;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_position = xform * m_position;
  m_alignment = xform * m_alignment;
  // The width factor is a ratio to the height, so under a uniform scale it stays as it is: height
  // 0.2 at scale 2.5 becomes 0.5 and the text widens with it.
  m_height *= xform.scale();
  m_rotation = dbinternal::transformedAngle(m_rotation, xform);
  m_normal = (xform * m_normal).normal();
  return Acad::eOk;
}

void AcDbText::visitReferences(const std::function<void(AcDbObjectId&)>& visit)
{
  // The base class reports layer and line type; the style has to be added here, or code that
  // follows or replaces ids would miss it.
  AcDbEntity::visitReferences(visit);
  visit(m_style);
}

void AcDbText::subAddedToDatabase()
{
  // The base class supplies layer and line type and knows nothing of text styles, so both steps
  // are needed.
  AcDbEntity::subAddedToDatabase();
  takeDefaultStyle(m_style, database());
}

// ---- Attribute definitions and attributes ---------------------------------------------------

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(validTag(tag) ? tag : L"TAG"), m_prompt(prompt ? prompt : L"")
{
}

ACHAR* AcDbAttributeDefinition::tag() const { return copyText(m_tag); }
ACHAR* AcDbAttributeDefinition::prompt() const { return copyText(m_prompt); }

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag)
{
  // A bad tag is refused here, whereas the constructor puts L"TAG" in its place.
  if (!validTag(tag))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_tag = tag;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // An empty prompt is allowed, unlike an empty tag.
  m_prompt = prompt ? prompt : L"";
  return Acad::eOk;
}

ACHAR* AcDbAttribute::tag() const { return copyText(m_tag); }

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag)
{
  if (!validTag(tag))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_tag = tag;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                                       const AcGeMatrix3d& blockTransform)
{
  if (definition == nullptr)
    return Acad::eNullObjectPointer;
  // Checked once up front because the results of the setters below are not looked at.
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Take the definition's text part, keeping this object's own identity.
  AcDbText& text = *this;
  // Points, height and rotation are taken over in the block's coordinates and stay so until the
  // transform at the end.
  text.setPosition(definition->position());
  text.setAlignmentPoint(definition->alignmentPoint());
  text.setHeight(definition->height());
  text.setRotation(definition->rotation());
  text.setWidthFactor(definition->widthFactor());
  text.setHorizontalMode(definition->horizontalMode());
  text.setVerticalMode(definition->verticalMode());
  // A null style or layer in the definition leaves the attribute with the one it has.
  if (!definition->textStyle().isNull())
    text.setTextStyle(definition->textStyle());
  text.setTextString(definition->textStringConst());
  setColor(definition->color());
  setLineWeight(definition->lineWeight());
  if (!definition->layerId().isNull())
    setLayer(definition->layerId());
  // The tag is assigned directly, without another run of validTag.
  m_tag = definition->tagConst();
  m_flags = definition->flags();
  // Has to come last, since it works on the values just copied. A definition at (1, 0, 0) with
  // height 0.2, under a transform that scales by 2 and then moves by (10, 5, 0), gives an
  // attribute at (12, 5, 0) with height 0.4. A failed transform is reported as
  // eCannotScaleNonUniformly, with the copied properties already in place.
  return transformBy(blockTransform) == Acad::eOk ? Acad::eOk : Acad::eCannotScaleNonUniformly;
}

// ---- Multiline text -------------------------------------------------------------------------

ACHAR* AcDbMText::contents() const { return copyText(m_contents); }

Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // The string is kept as given, "\P" codes included.
  m_contents = text ? text : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& extents) const
{
  // Lines end at "\P" or a line break; lines are spaced 5/3 of the text height.
  std::size_t lines = 1, longest = 0, current = 0;
  for (std::size_t i = 0; i < m_contents.size(); ++i) {
    // The length test comes first, so a backslash at the very end is counted as a character and
    // nothing past the string is read.
    bool paragraph = m_contents[i] == L'\\' && i + 1 < m_contents.size() && m_contents[i + 1] == L'P';
    if (paragraph || m_contents[i] == L'\n') {
      ++lines;
      longest = std::max(longest, current);
      current = 0;
      // Steps over the P as well, or it would count as the first character of the next line.
      if (paragraph)
        ++i;
      continue;
    }
    ++current;
  }
  // The last line has no break after it, so its length is taken into account here. "AB\PCDE" gives
  // two lines, the longest of 3 characters.
  longest = std::max(longest, current);
  // A wrap width, when set, is the width of the box however short the lines are.
  double width = m_width > 0 ? m_width : static_cast<double>(longest) * m_height * dbinternal::kCharAdvance;
  double height = m_height * (1 + static_cast<double>(lines - 1) * 5.0 / 3.0);
  // Counted from 0, the attachment splits into a column (a % 3) and a row (a / 3, from the top).
  // Attachment 6 gives a = 5, so fx = 1.0 and fy = 0.5, the middle of the right side.
  int a = static_cast<int>(m_attachment) - 1;
  double fx = (a % 3) * 0.5;
  double fy = 1.0 - (a / 3) * 0.5;
  extents = dbinternal::textBox(m_location, width, height, fx, fy, m_rotation);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho())
    return Acad::eCannotScaleNonUniformly;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  double s = xform.scale();
  m_location = xform * m_location;
  m_height *= s;
  // The wrap width scales with the height, so the proportions of the text block hold; a width of 0
  // stays 0 and still means no wrapping.
  m_width *= s;
  m_rotation = dbinternal::transformedAngle(m_rotation, xform);
  m_normal = (xform * m_normal).normal();
  return Acad::eOk;
}

void AcDbMText::visitReferences(const std::function<void(AcDbObjectId&)>& visit)
{
  AcDbEntity::visitReferences(visit);
  // The style is a reference that AcDbEntity does not know of, so it is added here.
  visit(m_style);
}

void AcDbMText::subAddedToDatabase()
{
  AcDbEntity::subAddedToDatabase();
  // Runs with the database already set, as the style is compared with it and taken from it.
  takeDefaultStyle(m_style, database());
}
