// Texts, attribute definitions, attributes and multiline texts between their tags in a file
// and the database.

#include <cmath>

#include "db/dxf/EntityParts.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbMText.h"
#include "db/internal/Stub.h"

namespace dxf {

namespace {

// The AcDbText part that texts, attribute definitions and attributes share.
struct TextPart {
  // The initial values stand for tags the file leaves out. saveTextPart omits rotation, width
  // factor, oblique angle and horizontal mode when they equal these values, so the two must agree.
  PointReader position{10}, alignment{11};
  double height = 0.2, rotation = 0, widthFactor = 1, oblique = 0;
  long long horizontal = 0, vertical = 0;
  std::wstring text;
  AcDbObjectId style;

  // `verticalCode` is 73 for texts and 74 for attributes.
  bool take(Loader& loader, const Tag& tag, int verticalCode)
  {
    // Tested before the switch because the code is known only at run time.
    if (tag.code == verticalCode) {
      vertical = loader.integer(tag, 0);
      return true;
    }
    switch (tag.code) {
    case 40: height = loader.real(tag, 0.2); return true;
    case 1: text = loader.wide(tag); return true;
    // The file has degrees and the entity radians: 90 becomes about 1.5708.
    case 50: rotation = degreesToRadians(loader.real(tag, 0)); return true;
    case 41: widthFactor = loader.real(tag, 1); return true;
    case 51: oblique = degreesToRadians(loader.real(tag, 0)); return true;
    case 7: {
      style = loader.textStyle(loader.wide(tag));
      if (style.isNull())
        loader.repaired("a text uses the undefined text style \"" + loader.string(tag) + "\"");
      return true;
    }
    case 72: horizontal = loader.integer(tag, 0); return true;
    default: return position.take(loader, tag) || alignment.take(loader, tag);
    }
  }

  // Values that are refused are reported and the entity keeps what it had, so one bad tag does not
  // cost the whole text.
  void applyTo(Loader& loader, AcDbText& entity) const
  {
    entity.setPosition(position.point());
    // A text without a group 11 gets its position as alignment point too, instead of one at the
    // origin.
    entity.setAlignmentPoint(alignment.seen() ? alignment.point() : position.point());
    if (entity.setHeight(height) != Acad::eOk)
      loader.repaired("a text has the height " + formatReal(height) + "; it keeps its default");
    entity.setRotation(rotation);
    entity.setWidthFactor(widthFactor);
    entity.setOblique(oblique);
    // A null style means that no style was named or the named one is undefined; the entity's own
    // style then stays.
    if (!style.isNull())
      entity.setTextStyle(style);
    // The number from the file becomes an enumerator only if it lies in the range given, so a
    // stray value never reaches the entity as a mode.
    if (auto mode = Loader::enumerator(horizontal, AcDb::kTextLeft, AcDb::kTextFit))
      entity.setHorizontalMode(*mode);
    else
      loader.repaired("a text has the horizontal alignment " + std::to_string(horizontal) + "; it is left aligned");
    if (auto mode = Loader::enumerator(vertical, AcDb::kTextBase, AcDb::kTextTop))
      entity.setVerticalMode(*mode);
    else
      loader.repaired("a text has the vertical alignment " + std::to_string(vertical) + "; it sits on its base line");
    entity.setTextString(text.c_str());
  }
};

// Writes what TextPart reads, except the vertical mode: its code and subclass differ between texts
// and attributes, so the callers write it after this part.
void saveTextPart(Saver& saver, const AcDbText& text)
{
  TagWriter& out = saver.out();
  saver.subclass("AcDbText");
  out.point(10, text.position());
  out.real(40, text.height());
  out.string(1, std::wstring_view(text.textStringConst()));
  if (text.rotation() != 0)
    writeAngleDegrees(out, 50, text.rotation());
  if (text.widthFactor() != 1)
    out.real(41, text.widthFactor());
  if (text.oblique() != 0)
    writeAngleDegrees(out, 51, text.oblique());
  // A style whose name comes back empty is written as Standard, so that group 7 never has an empty
  // name.
  std::wstring style = saver.recordName(text.textStyle());
  out.string(7, style.empty() ? std::wstring(L"Standard") : style);
  if (text.horizontalMode() != AcDb::kTextLeft)
    out.integer(72, text.horizontalMode());
  // The alignment point is left out for left aligned texts on the base line. On reading, the
  // position takes its place.
  if (text.horizontalMode() != AcDb::kTextLeft || text.verticalMode() != AcDb::kTextBase)
    out.point(11, text.alignmentPoint());
  saver.keptOf("AcDbText");
}

// The part attribute definitions and attributes share: their text, tag, flags and vertical
// alignment (74 in their own subclass); a definition has a prompt too.
template <typename Attribute>
void readAttributePart(Loader& loader, BodyReader& body, const ObjectTags& tags, Attribute& entity,
                       std::string_view subclassName, std::wstring* prompt)
{
  TextPart part;
  std::wstring tag = L"TAG";
  int flags = 0;
  // The tags are sorted by subclass, since the same code can mean different things: in the
  // attribute's own subclass 74 is the vertical alignment, while in the text part it is 73. Tags
  // without a subclass may belong to either part, so they are tried as attribute tags first and
  // then as text tags.
  readBody(loader, body, tags, entity, [&](std::string_view subclass, const Tag& t) {
    if (subclass == subclassName || subclass.empty()) {
      switch (t.code) {
      case 3:
        // Attributes pass no prompt, so their group 3 is not taken here.
        if (prompt == nullptr)
          break;
        *prompt = loader.wide(t);
        return true;
      case 2: tag = loader.wide(t); return true;
      case 70: flags = static_cast<int>(loader.integer(t, 0)); return true;
      case 74: part.vertical = loader.integer(t, 0); return true;
      default: break;
      }
      // In the attribute's own subclass the remaining codes are not the text's. Returning false
      // keeps, say, a 40 there from overwriting the text height.
      if (!subclass.empty())
        return false;
    }
    return part.take(loader, t, subclass.empty() ? 74 : 73);
  }, "AcDbText");
  part.applyTo(loader, entity);
  if (entity.setTag(tag.c_str()) != Acad::eOk)
    loader.repaired("an attribute has the tag \"" + toUtf8(tag) + "\"; it keeps its default");
  // Four bits are taken over one by one. A value of 9 gives an invisible, preset attribute; higher
  // bits in the file are dropped.
  entity.setInvisible(flags & kAttInvisible);
  entity.setConstant(flags & kAttConstant);
  entity.setVerifiable(flags & kAttVerifiable);
  entity.setPreset(flags & kAttPreset);
}


}  // namespace

// ---- Texts ----------------------------------------------------------------------------------

AcDbObjectId loadText(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* text = new AcDbText;
  BodyReader body(loader, "AcDbText");
  TextPart part;
  // The subclass name is ignored because a text has its AcDbText marker twice, with 73 after the
  // second one. No code has two meanings between them.
  readBody(loader, body, record.tags, *text,
           [&](std::string_view, const Tag& tag) { return part.take(loader, tag, 73); });
  part.applyTo(loader, *text);
  return addRead(loader, record.tags, block, text, body);
}

void saveText(Saver& saver, const AcDbEntity& entity)
{
  const auto& text = static_cast<const AcDbText&>(entity);
  saver.entityHead("TEXT", text);
  saveTextPart(saver, text);
  // The second AcDbText marker, under which the vertical alignment stands. It is written even when
  // no 73 follows.
  saver.out().raw(100, "AcDbText");
  if (text.verticalMode() != AcDb::kTextBase)
    saver.out().integer(73, text.verticalMode());
  saver.tail();
}

AcDbObjectId loadAttributeDefinition(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* definition = new AcDbAttributeDefinition;
  BodyReader body(loader, "AcDbAttributeDefinition");
  std::wstring prompt;
  // The prompt is collected in a local string and set afterwards, because readAttributePart also
  // serves attributes, which have no setPrompt.
  readAttributePart(loader, body, record.tags, *definition, "AcDbAttributeDefinition", &prompt);
  definition->setPrompt(prompt.c_str());
  return addRead(loader, record.tags, block, definition, body);
}

void saveAttributeDefinition(Saver& saver, const AcDbEntity& entity)
{
  const auto& definition = static_cast<const AcDbAttributeDefinition&>(entity);
  saver.entityHead("ATTDEF", definition);
  // The text part comes first and the definition's own subclass after it; readAttributePart relies
  // on these markers to tell 73 from 74.
  saveTextPart(saver, definition);
  saver.subclass("AcDbAttributeDefinition");
  TagWriter& out = saver.out();
  out.string(3, std::wstring_view(definition.promptConst()));
  out.string(2, std::wstring_view(definition.tagConst()));
  out.integer(70, definition.flags());
  if (definition.verticalMode() != AcDb::kTextBase)
    out.integer(74, definition.verticalMode());
  saver.keptOf("AcDbAttributeDefinition");
  saver.tail();
}

// An attribute read from the records after a reference; the caller adds it.
AcDbAttribute* readAttribute(Loader& loader, const ObjectTags& tags, BodyReader& body)
{
  auto* attribute = new AcDbAttribute;
  readAttributePart(loader, body, tags, *attribute, "AcDbAttribute", nullptr);
  return attribute;
}

// Like a definition but without the prompt, which belongs to the definition alone.
void saveAttribute(Saver& saver, const AcDbAttribute& attribute)
{
  saver.entityHead("ATTRIB", attribute);
  saveTextPart(saver, attribute);
  saver.subclass("AcDbAttribute");
  TagWriter& out = saver.out();
  out.string(2, std::wstring_view(attribute.tagConst()));
  out.integer(70, attribute.flags());
  if (attribute.verticalMode() != AcDb::kTextBase)
    out.integer(74, attribute.verticalMode());
  saver.keptOf("AcDbAttribute");
  saver.tail();
}

// ---- Multiline text -------------------------------------------------------------------------

AcDbObjectId loadMText(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* mtext = new AcDbMText;
  BodyReader body(loader, "AcDbMText");
  PointReader location(10), direction(11);
  double height = 0.2, width = 0, rotation = 0;
  long long attachment = 1;
  std::wstring contents;
  AcDbObjectId style;
  readBody(loader, body, record.tags, *mtext, [&](std::string_view, const Tag& tag) {
    switch (tag.code) {
    case 40: height = loader.real(tag, 0.2); return true;
    case 41: width = loader.real(tag, 0); return true;
    case 71: attachment = loader.integer(tag, 1); return true;
    case 3:
    // Long contents come as several 3 tags and a closing 1. Appending in file order joins them
    // again, as writeLongText split them.
    case 1: contents += loader.wide(tag); return true;
    // Taken as it stands, without the conversion from degrees that texts need; saveMText writes it
    // the same way.
    case 50: rotation = loader.real(tag, 0); return true;
    case 7: style = loader.textStyle(loader.wide(tag)); return true;
    default: return location.take(loader, tag) || direction.take(loader, tag);
    }
  });
  // A direction takes precedence over the angle in group 50, whichever came first: (0, 1) gives a
  // quarter turn. With x and y both 0 there is no angle to derive, so group 50 counts.
  if (direction.seen() && (direction.x != 0 || direction.y != 0))
    rotation = std::atan2(direction.y, direction.x);
  mtext->setLocation(location.point());
  if (mtext->setTextHeight(height) != Acad::eOk)
    loader.repaired("a multiline text has the height " + formatReal(height) + "; it keeps its default");
  mtext->setWidth(width);
  if (auto point = Loader::enumerator(attachment, AcDb::kTopLeft, AcDb::kBottomRight))
    mtext->setAttachment(*point);
  else
    loader.repaired("a multiline text has the attachment " + std::to_string(attachment));
  mtext->setRotation(rotation);
  if (!style.isNull())
    mtext->setTextStyle(style);
  mtext->setContents(contents.c_str());
  return addRead(loader, record.tags, block, mtext, body);
}

// Splits the text into pieces of at most 250 bytes under `chunkCode`, with the rest under code 1.
// 600 plain ASCII characters give 250, 250 and 100; exactly 250 stay in one tag, and an empty text
// still gets its code 1. Returns true if no split was needed.
bool writeLongText(TagWriter& out, int chunkCode, std::wstring_view text)
{
  std::string value = toUtf8(text);
  // Encoding comes before cutting because escapes lengthen the text and the limit applies to the
  // bytes written. The pieces then go out through raw().
  std::string encoded = needsEncoding(value) ? encodeValue(value) : value;
  std::size_t pos = 0;
  while (encoded.size() - pos > 250) {
    std::size_t cut = pos + 250;
    // Never inside a UTF-8 character or a caret escape.
    while (cut > pos && (static_cast<unsigned char>(encoded[cut]) & 0xC0) == 0x80)
      --cut;
    // An escape is a caret and the character after it. If the piece would end in the caret, the
    // cut moves before it and both go into the next piece.
    if (cut > pos && encoded[cut - 1] == '^')
      --cut;
    out.raw(chunkCode, std::string_view(encoded).substr(pos, cut - pos));
    pos = cut;
  }
  out.raw(1, std::string_view(encoded).substr(pos));
  return pos == 0;
}

void saveMText(Saver& saver, const AcDbEntity& entity)
{
  const auto& mtext = static_cast<const AcDbMText&>(entity);
  TagWriter& out = saver.out();
  saver.entityHead("MTEXT", mtext);
  saver.subclass("AcDbMText");
  out.point(10, mtext.location());
  out.real(40, mtext.textHeight());
  out.real(41, mtext.width());
  out.integer(71, mtext.attachment());
  // The pieces use code 3, which loadMText appends in the same way as code 1.
  writeLongText(out, 3, mtext.contentsConst());
  std::wstring style = saver.recordName(mtext.textStyle());
  out.string(7, style.empty() ? std::wstring(L"Standard") : style);
  if (mtext.rotation() != 0)
    out.real(50, mtext.rotation());
  saver.keptOf("AcDbMText");
  saver.tail();
}

}  // namespace dxf
