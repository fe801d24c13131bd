// Entities between their tags in a file and the database: lines, circles, rays, solids,
// texts, attribute definitions and attributes, multiline texts, block references and 2D
// polylines. Every other kind is kept as the file gave it.

#include <cmath>
#include <numbers>

#include "db/dxf/DxfMappings.h"
#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbRay.h"
#include "db/entity/AcDbSolid.h"
#include "db/foreign/AcDbForeignEntity.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/ReferenceAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"

namespace dxf {

double degreesToRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

void writeAngleDegrees(TagWriter& out, int code, double radians)
{
  // Fifteen digits: a value read back and converted again gives the same text.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", radians * 180.0 / std::numbers::pi);
  std::string text = buffer;
  if (text == "-0")
    text = "0";
  if (text.find_first_of(".eE") == std::string::npos)
    text += ".0";
  out.raw(code, text);
}

namespace {

bool isZAxis(const AcGeVector3d& v) { return v.x == 0 && v.y == 0 && v.z == 1; }

}  // namespace

// ---- The common part ------------------------------------------------------------------------

bool takeEntityCommon(Loader& loader, AcDbEntity& entity, const Tag& tag)
{
  switch (tag.code) {
  case 8: {
    AcDbObjectId layer = loader.layer(loader.wide(tag));
    if (!layer.isNull())
      entity.setLayer(layer);
    return true;
  }
  case 6: {
    AcDbObjectId linetype = loader.linetype(loader.wide(tag));
    if (!linetype.isNull())
      entity.setLinetype(linetype);
    else
      loader.repaired("an entity uses the undefined line type \"" + loader.string(tag) + "\"; it takes its layer's");
    return true;
  }
  case 62: {
    long long index = loader.integer(tag, 256);
    if (!entity.color().isByColor() && entity.setColorIndex(static_cast<Adesk::UInt16>(index < 0 ? -index : index)) !=
                                           Acad::eOk)
      entity.setColorIndex(256);
    return true;
  }
  case 420: entity.setColor(trueColor(loader.integer(tag, 0))); return true;
  case 370:
    entity.setLineWeight(static_cast<AcDb::LineWeight>(loader.integer(tag, AcDb::kLnWtByLayer)));
    return true;
  case 67: return true;  // the paper space flag: the owner says where the entity is
  default: return false;
  }
}

namespace {

// Adds a read entity and hands it what was kept.
AcDbObjectId addRead(Loader& loader, const ObjectTags& tags, AcDbBlockTableRecord* block, AcDbEntity* entity,
                     BodyReader& body)
{
  AcDbObjectId id = loader.addEntity(block, entity, tags.handle);
  body.finish(id);
  if (!id.isNull())
    loader.keepExtras(tags, id);
  return id;
}

// Reads the body with the common part taken first.
template <typename Take>
void readBody(Loader& loader, BodyReader& body, const ObjectTags& tags, AcDbEntity& entity, Take take)
{
  entity.setLayer(loader.layer(L"0"));
  body.read(tags.body, [&](std::string_view subclass, const Tag& tag) {
    bool common = subclass.empty() || subclass == "AcDbEntity";
    if (common && takeEntityCommon(loader, entity, tag))
      return true;
    return subclass != "AcDbEntity" && take(subclass, tag);
  });
}

// ---- Lines, circles, rays, solids -----------------------------------------------------------

AcDbObjectId loadLine(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* line = new AcDbLine;
  BodyReader body(loader, "AcDbLine");
  PointReader start(10), end(11);
  readBody(loader, body, record.tags, *line,
           [&](std::string_view, const Tag& tag) { return start.take(loader, tag) || end.take(loader, tag); });
  line->setStartPoint(start.point());
  line->setEndPoint(end.point());
  return addRead(loader, record.tags, block, line, body);
}

void saveLine(Saver& saver, const AcDbEntity& entity)
{
  const auto& line = static_cast<const AcDbLine&>(entity);
  saver.entityHead("LINE", line);
  saver.subclass("AcDbLine");
  saver.out().point(10, line.startPoint());
  saver.out().point(11, line.endPoint());
  saver.keptOf("AcDbLine");
  saver.tail();
}

AcDbObjectId loadCircle(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* circle = new AcDbCircle;
  BodyReader body(loader, "AcDbCircle");
  PointReader center(10), normal(210);
  normal.z = 1;
  double radius = 1;
  readBody(loader, body, record.tags, *circle, [&](std::string_view, const Tag& tag) {
    if (tag.code == 40) {
      radius = loader.real(tag, 1);
      return true;
    }
    return center.take(loader, tag) || normal.take(loader, tag);
  });
  circle->setCenter(center.point());
  if (circle->setRadius(radius) != Acad::eOk)
    loader.repaired("a circle has the radius " + formatReal(radius) + "; it keeps its default");
  circle->setNormal(normal.point().asVector());
  return addRead(loader, record.tags, block, circle, body);
}

void saveCircle(Saver& saver, const AcDbEntity& entity)
{
  const auto& circle = static_cast<const AcDbCircle&>(entity);
  saver.entityHead("CIRCLE", circle);
  saver.subclass("AcDbCircle");
  saver.out().point(10, circle.center());
  saver.out().real(40, circle.radius());
  if (!isZAxis(circle.normal()))
    saver.out().point(210, AcGePoint3d::kOrigin + circle.normal());
  saver.keptOf("AcDbCircle");
  saver.tail();
}

AcDbObjectId loadRay(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* ray = new AcDbRay;
  BodyReader body(loader, "AcDbRay");
  PointReader base(10), direction(11);
  direction.x = 1;
  readBody(loader, body, record.tags, *ray,
           [&](std::string_view, const Tag& tag) { return base.take(loader, tag) || direction.take(loader, tag); });
  ray->setBasePoint(base.point());
  if (ray->setUnitDir(direction.point().asVector()) != Acad::eOk)
    loader.repaired("a ray has no direction; it points along x");
  return addRead(loader, record.tags, block, ray, body);
}

void saveRay(Saver& saver, const AcDbEntity& entity)
{
  const auto& ray = static_cast<const AcDbRay&>(entity);
  saver.entityHead("RAY", ray);
  saver.subclass("AcDbRay");
  saver.out().point(10, ray.basePoint());
  saver.out().point(11, AcGePoint3d::kOrigin + ray.unitDir());
  saver.keptOf("AcDbRay");
  saver.tail();
}

AcDbObjectId loadSolid(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* solid = new AcDbSolid;
  BodyReader body(loader, "AcDbTrace");
  PointReader corners[4] = {PointReader(10), PointReader(11), PointReader(12), PointReader(13)};
  readBody(loader, body, record.tags, *solid, [&](std::string_view, const Tag& tag) {
    for (PointReader& corner : corners)
      if (corner.take(loader, tag))
        return true;
    return false;
  });
  for (int i = 0; i < 4; ++i)
    solid->setPointAt(i, corners[i].seen || i < 3 ? corners[i].point() : corners[2].point());
  return addRead(loader, record.tags, block, solid, body);
}

void saveSolid(Saver& saver, const AcDbEntity& entity)
{
  const auto& solid = static_cast<const AcDbSolid&>(entity);
  saver.entityHead("SOLID", solid);
  saver.subclass("AcDbTrace");
  for (int i = 0; i < 4; ++i) {
    AcGePoint3d p;
    solid.getPointAt(i, p);
    saver.out().point(10 + i, p);
  }
  saver.keptOf("AcDbTrace");
  saver.tail();
}

// ---- Texts ----------------------------------------------------------------------------------

// The AcDbText part that texts, attribute definitions and attributes share.
struct TextPart {
  PointReader position{10}, alignment{11};
  double height = 0.2, rotation = 0, widthFactor = 1, oblique = 0;
  int horizontal = 0, vertical = 0;
  std::wstring text;
  AcDbObjectId style;

  // `verticalCode` is 73 for texts and 74 for attributes.
  bool take(Loader& loader, const Tag& tag, int verticalCode)
  {
    if (tag.code == verticalCode) {
      vertical = static_cast<int>(loader.integer(tag, 0));
      return true;
    }
    switch (tag.code) {
    case 40: height = loader.real(tag, 0.2); return true;
    case 1: text = loader.wide(tag); return true;
    case 50: rotation = degreesToRadians(loader.real(tag, 0)); return true;
    case 41: widthFactor = loader.real(tag, 1); return true;
    case 51: oblique = degreesToRadians(loader.real(tag, 0)); return true;
    case 7: {
      style = loader.textStyle(loader.wide(tag));
      if (style.isNull())
        loader.repaired("a text uses the undefined text style \"" + loader.string(tag) + "\"");
      return true;
    }
    case 72: horizontal = static_cast<int>(loader.integer(tag, 0)); return true;
    default: return position.take(loader, tag) || alignment.take(loader, tag);
    }
  }

  void applyTo(Loader& loader, AcDbText& entity) const
  {
    entity.setPosition(position.point());
    entity.setAlignmentPoint(alignment.seen ? alignment.point() : position.point());
    if (entity.setHeight(height) != Acad::eOk)
      loader.repaired("a text has the height " + formatReal(height) + "; it keeps its default");
    entity.setRotation(rotation);
    entity.setWidthFactor(widthFactor);
    entity.setOblique(oblique);
    if (!style.isNull())
      entity.setTextStyle(style);
    entity.setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontal));
    entity.setVerticalMode(static_cast<AcDb::TextVertMode>(vertical));
    entity.setTextString(text.c_str());
  }
};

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
  std::wstring style = saver.recordName(text.textStyle());
  out.string(7, style.empty() ? std::wstring(L"Standard") : style);
  if (text.horizontalMode() != AcDb::kTextLeft)
    out.integer(72, text.horizontalMode());
  if (text.horizontalMode() != AcDb::kTextLeft || text.verticalMode() != AcDb::kTextBase)
    out.point(11, text.alignmentPoint());
  saver.keptOf("AcDbText");
}

AcDbObjectId loadText(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* text = new AcDbText;
  BodyReader body(loader, "AcDbText");
  TextPart part;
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
  saver.out().raw(100, "AcDbText");
  if (text.verticalMode() != AcDb::kTextBase)
    saver.out().integer(73, text.verticalMode());
  saver.tail();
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
  readBody(loader, body, tags, entity, [&](std::string_view subclass, const Tag& t) {
    if (subclass == subclassName || subclass.empty()) {
      switch (t.code) {
      case 3:
        if (prompt == nullptr)
          break;
        *prompt = loader.wide(t);
        return true;
      case 2: tag = loader.wide(t); return true;
      case 70: flags = static_cast<int>(loader.integer(t, 0)); return true;
      case 74: part.vertical = static_cast<int>(loader.integer(t, 0)); return true;
      default: break;
      }
      if (!subclass.empty())
        return false;
    }
    return part.take(loader, t, subclass.empty() ? 74 : 73);
  });
  part.applyTo(loader, entity);
  if (entity.setTag(tag.c_str()) != Acad::eOk)
    loader.repaired("an attribute has the tag \"" + toUtf8(tag) + "\"; it keeps its default");
  entity.setInvisible(flags & 1);
  entity.setConstant(flags & 2);
  entity.setVerifiable(flags & 4);
  entity.setPreset(flags & 8);
}

AcDbObjectId loadAttributeDefinition(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* definition = new AcDbAttributeDefinition;
  BodyReader body(loader, "AcDbAttributeDefinition");
  std::wstring prompt;
  readAttributePart(loader, body, record.tags, *definition, "AcDbAttributeDefinition", &prompt);
  definition->setPrompt(prompt.c_str());
  return addRead(loader, record.tags, block, definition, body);
}

void saveAttributeDefinition(Saver& saver, const AcDbEntity& entity)
{
  const auto& definition = static_cast<const AcDbAttributeDefinition&>(entity);
  saver.entityHead("ATTDEF", definition);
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
  int attachment = 1;
  std::wstring contents;
  AcDbObjectId style;
  readBody(loader, body, record.tags, *mtext, [&](std::string_view, const Tag& tag) {
    switch (tag.code) {
    case 40: height = loader.real(tag, 0.2); return true;
    case 41: width = loader.real(tag, 0); return true;
    case 71: attachment = static_cast<int>(loader.integer(tag, 1)); return true;
    case 3:
    case 1: contents += loader.wide(tag); return true;
    case 50: rotation = loader.real(tag, 0); return true;
    case 7: style = loader.textStyle(loader.wide(tag)); return true;
    default: return location.take(loader, tag) || direction.take(loader, tag);
    }
  });
  if (direction.seen && (direction.x != 0 || direction.y != 0))
    rotation = std::atan2(direction.y, direction.x);
  mtext->setLocation(location.point());
  if (mtext->setTextHeight(height) != Acad::eOk)
    loader.repaired("a multiline text has the height " + formatReal(height) + "; it keeps its default");
  mtext->setWidth(width);
  if (mtext->setAttachment(static_cast<AcDb::AttachmentPoint>(attachment)) != Acad::eOk)
    loader.repaired("a multiline text has the attachment " + std::to_string(attachment));
  mtext->setRotation(rotation);
  if (!style.isNull())
    mtext->setTextStyle(style);
  mtext->setContents(contents.c_str());
  return addRead(loader, record.tags, block, mtext, body);
}

}  // namespace

void writeLongText(TagWriter& out, int chunkCode, std::wstring_view text)
{
  std::string value = toUtf8(text);
  std::string encoded = needsEncoding(value) ? encodeValue(value) : value;
  std::size_t pos = 0;
  while (encoded.size() - pos > 250) {
    std::size_t cut = pos + 250;
    // Never inside a UTF-8 character or a caret escape.
    while (cut > pos && (static_cast<unsigned char>(encoded[cut]) & 0xC0) == 0x80)
      --cut;
    if (cut > pos && encoded[cut - 1] == '^')
      --cut;
    out.raw(chunkCode, std::string_view(encoded).substr(pos, cut - pos));
    pos = cut;
  }
  out.raw(1, std::string_view(encoded).substr(pos));
}

namespace {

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
  writeLongText(out, 3, mtext.contentsConst());
  std::wstring style = saver.recordName(mtext.textStyle());
  out.string(7, style.empty() ? std::wstring(L"Standard") : style);
  if (mtext.rotation() != 0)
    out.real(50, mtext.rotation());
  saver.keptOf("AcDbMText");
  saver.tail();
}

// ---- Block references -----------------------------------------------------------------------

AcDbObjectId loadInsert(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* ref = new AcDbBlockReference;
  BodyReader body(loader, "AcDbBlockReference");
  PointReader position(10), normal(210);
  normal.z = 1;
  AcGeScale3d scale;
  double rotation = 0;
  std::wstring blockName;
  readBody(loader, body, record.tags, *ref, [&](std::string_view, const Tag& tag) {
    switch (tag.code) {
    case 2: blockName = loader.wide(tag); return true;
    case 41: scale.sx = loader.real(tag, 1); return true;
    case 42: scale.sy = loader.real(tag, 1); return true;
    case 43: scale.sz = loader.real(tag, 1); return true;
    case 50: rotation = degreesToRadians(loader.real(tag, 0)); return true;
    case 66: return true;  // attributes follow: they are the followers
    default: return position.take(loader, tag) || normal.take(loader, tag);
    }
  });
  AcDbObjectId shown = loader.block(blockName);
  if (shown.isNull()) {
    loader.repaired("a block reference shows the undefined block \"" + toUtf8(blockName) + "\"; it is left out");
    delete ref;
    return AcDbObjectId::kNull;
  }
  ref->setBlockTableRecord(shown);
  ref->setPosition(position.point());
  if (ref->setScaleFactors(scale) != Acad::eOk)
    loader.repaired("a block reference has a zero scale; it keeps scale 1");
  ref->setRotation(rotation);
  ref->setNormal(normal.point().asVector());
  AcDbObjectId id = addRead(loader, record.tags, block, ref, body);
  if (id.isNull())
    return id;
  std::vector<AcDbHandle> markers;
  for (const ObjectTags& follower : record.followers) {
    if (follower.type != "ATTRIB") {
      if (follower.type == "SEQEND")
        if (AcDbHandle handle = loader.freeHandle(follower.handle); !handle.isNull()) {
          loader.reference(follower.handle);  // keeps the handle from being given out again
          markers.push_back(handle);
        }
      continue;
    }
    BodyReader attributeBody(loader, "AcDbAttribute");
    AcDbAttribute* attribute = readAttribute(loader, follower, attributeBody);
    AcDbObjectId attributeId;
    if (AcDbBlockReferenceAccess::addAttribute(ref, attribute, attributeId, loader.freeHandle(follower.handle)) !=
        Acad::eOk) {
      delete attribute;
      continue;
    }
    attributeBody.finish(attributeId);
    loader.keepExtras(follower, attributeId);
  }
  if (!markers.empty())
    dbinternal::makeExtras(id).markers = markers;
  return id;
}

// The end marker of a reference's attributes or a polyline's vertices.
void saveSequenceEnd(Saver& saver, AcDbHandle handle, const AcDbEntity& owner)
{
  TagWriter& out = saver.out();
  out.raw(0, "SEQEND");
  out.handle(5, handle);
  out.handle(330, owner.objectId());
  out.raw(100, "AcDbEntity");
  std::wstring layer = saver.recordName(owner.layerId());
  out.string(8, layer.empty() ? std::wstring(L"0") : layer);
}

void saveInsert(Saver& saver, const AcDbEntity& entity)
{
  const auto& ref = static_cast<const AcDbBlockReference&>(entity);
  TagWriter& out = saver.out();
  std::vector<const AcDbAttribute*> attributes;
  for (const AcDbObjectId& id : ref.attributeIds())
    if (auto* attribute = dbinternal::peekAs<AcDbAttribute>(id); attribute && !attribute->isErased())
      attributes.push_back(attribute);
  saver.entityHead("INSERT", ref);
  saver.subclass("AcDbBlockReference");
  if (!attributes.empty())
    out.integer(66, 1);
  out.string(2, saver.recordName(ref.blockTableRecord()));
  out.point(10, ref.position());
  AcGeScale3d scale = ref.scaleFactors();
  if (scale.sx != 1)
    out.real(41, scale.sx);
  if (scale.sy != 1)
    out.real(42, scale.sy);
  if (scale.sz != 1)
    out.real(43, scale.sz);
  if (ref.rotation() != 0)
    writeAngleDegrees(out, 50, ref.rotation());
  if (!isZAxis(ref.normal()))
    out.point(210, AcGePoint3d::kOrigin + ref.normal());
  saver.keptOf("AcDbBlockReference");
  saver.tail();
  if (attributes.empty())
    return;
  for (const AcDbAttribute* attribute : attributes)
    saveAttribute(saver, *attribute);
  const dbinternal::FileExtras* extras = dbinternal::extrasOf(ref.objectId());
  saveSequenceEnd(saver, extras && !extras->markers.empty() ? extras->markers.front() : AcDbHandle(), ref);
}

// ---- 2D polylines ---------------------------------------------------------------------------

// Polylines other than plain 2D ones (3D, meshes, fitted or spline curves with their
// generated vertices) are kept as the file gave them.
bool isPlain2dPolyline(Loader& loader, const EntityRecord& record)
{
  for (const Tag& tag : record.tags.body)
    if (tag.code == 70 && (loader.integer(tag, 0) & ~(1 | 128)) != 0)
      return false;
  for (const ObjectTags& follower : record.followers) {
    if (follower.type != "VERTEX" && follower.type != "SEQEND")
      return false;
    for (const Tag& tag : follower.body)
      if (tag.code == 70 && loader.integer(tag, 0) != 0)
        return false;
  }
  return true;
}

AcDbObjectId loadPolyline(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* polyline = new AcDb2dPolyline;
  BodyReader body(loader, "AcDb2dPolyline");
  PointReader origin(10);
  int flags = 0;
  double startWidth = 0, endWidth = 0;
  readBody(loader, body, record.tags, *polyline, [&](std::string_view, const Tag& tag) {
    switch (tag.code) {
    case 66: return true;
    case 70: flags = static_cast<int>(loader.integer(tag, 0)); return true;
    case 40: startWidth = loader.real(tag, 0); return true;
    case 41: endWidth = loader.real(tag, 0); return true;
    default: return origin.take(loader, tag);
    }
  });
  struct Vertex {
    AcGePoint3d position;
    double bulge = 0, start = 0, end = 0;
  };
  std::vector<Vertex> vertices;
  for (const ObjectTags& follower : record.followers) {
    if (follower.type != "VERTEX")
      continue;
    Vertex v{AcGePoint3d(), 0, startWidth, endWidth};
    PointReader at(10);
    for (const Tag& tag : follower.body) {
      if (tag.code == 42)
        v.bulge = loader.real(tag, 0);
      else if (tag.code == 40)
        v.start = loader.real(tag, startWidth);
      else if (tag.code == 41)
        v.end = loader.real(tag, endWidth);
      else
        at.take(loader, tag);
    }
    v.position = at.point();
    vertices.push_back(v);
  }
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  for (const Vertex& v : vertices) {
    points.append(v.position);
    bulges.append(v.bulge);
  }
  auto* made = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, origin.z, (flags & 1) != 0,
                                  startWidth >= 0 ? startWidth : 0, endWidth >= 0 ? endWidth : 0, &bulges);
  made->setLayer(polyline->layerId());
  made->setLinetype(polyline->linetypeId());
  made->setColor(polyline->color());
  made->setLineWeight(polyline->lineWeight());
  delete polyline;
  for (std::size_t i = 0; i < vertices.size(); ++i)
    made->setWidthsAt(static_cast<int>(i), vertices[i].start, vertices[i].end);
  AcDbObjectId id = addRead(loader, record.tags, block, made, body);
  if (id.isNull())
    return id;
  std::vector<AcDbHandle> markers;
  for (const ObjectTags& follower : record.followers)
    if (AcDbHandle handle = loader.freeHandle(follower.handle); !handle.isNull()) {
      loader.reference(follower.handle);
      markers.push_back(handle);
    }
  // The handles only hold when there is one for every vertex and the end marker.
  if (markers.size() == vertices.size() + 1)
    dbinternal::makeExtras(id).markers = markers;
  return id;
}

void savePolyline(Saver& saver, const AcDbEntity& entity)
{
  const auto& polyline = static_cast<const AcDb2dPolyline&>(entity);
  TagWriter& out = saver.out();
  saver.entityHead("POLYLINE", polyline);
  saver.subclass("AcDb2dPolyline");
  out.integer(66, 1);
  out.point(10, AcGePoint3d(0, 0, polyline.elevation()));
  int flags = polyline.isClosed() ? 1 : 0;
  if (polyline.polyType() == AcDb::k2dFitCurvePoly)
    flags |= 2;
  else if (polyline.polyType() != AcDb::k2dSimplePoly)
    flags |= 4;
  out.integer(70, flags);
  if (polyline.defaultStartWidth() != 0)
    out.real(40, polyline.defaultStartWidth());
  if (polyline.defaultEndWidth() != 0)
    out.real(41, polyline.defaultEndWidth());
  saver.keptOf("AcDb2dPolyline");
  saver.tail();
  const dbinternal::FileExtras* extras = dbinternal::extrasOf(polyline.objectId());
  auto marker = [&](int i) {
    return extras && static_cast<std::size_t>(i) < extras->markers.size() ? extras->markers[static_cast<std::size_t>(i)]
                                                                            : AcDbHandle();
  };
  std::wstring layer = saver.recordName(polyline.layerId());
  for (int i = 0; i < polyline.numVerts(); ++i) {
    const AcDb2dPolyline::Vertex& v = polyline.vertexAt(i);
    out.raw(0, "VERTEX");
    out.handle(5, marker(i));
    out.handle(330, polyline.objectId());
    out.raw(100, "AcDbEntity");
    out.string(8, layer.empty() ? std::wstring(L"0") : layer);
    out.raw(100, "AcDbVertex");
    out.raw(100, "AcDb2dVertex");
    out.point(10, AcGePoint3d(v.position.x, v.position.y, 0));
    if (v.startWidth != polyline.defaultStartWidth())
      out.real(40, v.startWidth);
    if (v.endWidth != polyline.defaultEndWidth())
      out.real(41, v.endWidth);
    if (v.bulge != 0)
      out.real(42, v.bulge);
    out.integer(70, 0);
  }
  saveSequenceEnd(saver, marker(polyline.numVerts()), polyline);
}

// ---- Kinds kept as read ---------------------------------------------------------------------

}  // namespace

AcDbObjectId loadForeignEntity(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* entity = new AcDbForeignEntity(std::string(record.tags.type));
  entity->setLayer(loader.layer(L"0"));
  // Everything but the common part is data; markers stay with it.
  dbinternal::KeptTags& data = entity->data();
  BodyReader common(loader, "AcDbEntity");
  for (const Tag& tag : record.tags.body) {
    if (tag.code == 100 && tag.value == "AcDbEntity")
      continue;
    if (data.empty() && takeEntityCommon(loader, *entity, tag))
      continue;
    if (data.empty() && tag.code != 100) {
      // Common data before any other subclass; proxy graphics sizes are 92 in 2007 files.
      common.keepTag("AcDbEntity", tag.code == 160 ? Tag{92, tag.value} : tag);
      continue;
    }
    loader.keep(data, tag);
  }
  for (const ObjectTags& follower : record.followers) {
    AcDbForeignEntity::Follower kept;
    kept.type = std::string(follower.type);
    kept.handle = loader.freeHandle(follower.handle);
    if (!kept.handle.isNull())
      loader.reference(follower.handle);  // keeps the handle from being given out again
    // The follower's owner is the entity; its reactors are not kept.
    if (!follower.extensionDictionary.empty()) {
      kept.appData.add(102, "{ACAD_XDICTIONARY");
      kept.appData.addReference(360, loader.reference(follower.extensionDictionary));
      kept.appData.add(102, "}");
    }
    for (const Tag& tag : follower.appData)
      loader.keep(kept.appData, tag);
    for (const Tag& tag : follower.body)
      loader.keep(kept.data, tag);
    for (const Tag& tag : follower.xdata)
      loader.keep(kept.data, tag);
    entity->followers().push_back(std::move(kept));
  }
  AcDbObjectId id = loader.addEntity(block, entity, record.tags.handle);
  common.finish(id);
  if (!id.isNull())
    loader.keepExtras(record.tags, id);
  return id;
}

namespace {

void saveForeign(Saver& saver, const AcDbEntity& entity)
{
  const auto& foreign = static_cast<const AcDbForeignEntity&>(entity);
  saver.entityHead(foreign.dxfName(), foreign);
  saver.kept(foreign.data());
  saver.tail();
  for (const AcDbForeignEntity::Follower& follower : foreign.followers()) {
    TagWriter& out = saver.out();
    out.raw(0, follower.type);
    out.handle(5, follower.handle);
    saver.kept(follower.appData);
    out.handle(330, foreign.objectId());
    saver.kept(follower.data);
  }
}

struct EntityMapping {
  std::string_view dxfName;
  AcRxClass* (*cls)();
  AcDbObjectId (*load)(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
  void (*save)(Saver&, const AcDbEntity&);
};

const EntityMapping kEntityMappings[] = {
    {"LINE", &AcDbLine::desc, loadLine, saveLine},
    {"CIRCLE", &AcDbCircle::desc, loadCircle, saveCircle},
    {"RAY", &AcDbRay::desc, loadRay, saveRay},
    {"SOLID", &AcDbSolid::desc, loadSolid, saveSolid},
    {"TEXT", &AcDbText::desc, loadText, saveText},
    {"ATTDEF", &AcDbAttributeDefinition::desc, loadAttributeDefinition, saveAttributeDefinition},
    {"MTEXT", &AcDbMText::desc, loadMText, saveMText},
    {"INSERT", &AcDbBlockReference::desc, loadInsert, saveInsert},
    {"POLYLINE", &AcDb2dPolyline::desc, loadPolyline, savePolyline},
    {"ACAD_TABLE", &AcDbTable::desc, loadTableEntity, saveTableEntity},
};

}  // namespace

AcDbObjectId loadEntity(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  for (const EntityMapping& mapping : kEntityMappings) {
    if (mapping.dxfName != record.tags.type)
      continue;
    if (mapping.load == loadPolyline && !isPlain2dPolyline(loader, record))
      break;
    return mapping.load(loader, record, block);
  }
  return loadForeignEntity(loader, record, block);
}

void saveEntity(Saver& saver, const AcDbEntity& entity)
{
  AcRxClass* cls = entity.isA();
  for (const EntityMapping& mapping : kEntityMappings)
    if (mapping.cls() == cls) {
      mapping.save(saver, entity);
      return;
    }
  if (cls == AcDbForeignEntity::desc())
    saveForeign(saver, entity);
  // Attributes are written with their reference; nothing else is left.
}

void reserveFollowerHandles(AcDbDatabase& db, AcDbEntity& entity)
{
  std::size_t wanted = 0;
  if (auto* polyline = AcDb2dPolyline::cast(&entity))
    wanted = static_cast<std::size_t>(polyline->numVerts()) + 1;
  else if (auto* ref = AcDbBlockReference::cast(&entity); ref && !AcDbTable::cast(&entity))
    wanted = ref->attributeIds().empty() ? 0 : 1;
  if (auto* foreign = AcDbForeignEntity::cast(&entity)) {
    for (AcDbForeignEntity::Follower& follower : foreign->followers())
      if (follower.handle.isNull())
        follower.handle = AcDbDatabaseAccess::reserveHandle(db);
    return;
  }
  if (wanted == 0)
    return;
  dbinternal::FileExtras& extras = dbinternal::makeExtras(entity.objectId());
  while (extras.markers.size() < wanted)
    extras.markers.push_back(AcDbDatabaseAccess::reserveHandle(db));
  if (extras.markers.size() > wanted)
    extras.markers.resize(wanted);
}

}  // namespace dxf
