// Entities between their tags in a file and the database: the part every entity has, the
// table of kinds the database models (their mappings are in files of their own), and every
// other kind kept as the file gave it.

#include <cmath>
#include <numbers>

#include "db/dxf/EntityParts.h"
#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbRay.h"
#include "db/entity/AcDbSolid.h"
#include "db/foreign/AcDbForeignEntity.h"
#include "db/internal/DatabaseAccess.h"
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
  // Ninety degrees prints as "90" and is written as "90.0"; a value with a point or an exponent,
  // such as 1e-20, is left alone.
  if (text.find_first_of(".eE") == std::string::npos)
    text += ".0";
  out.raw(code, text);
}

// The test is exact: a normal off by the last bit is not the Z axis.
bool isZAxis(const AcGeVector3d& v) { return v.x == 0 && v.y == 0 && v.z == 1; }

// ---- The common part ------------------------------------------------------------------------

bool takeEntityCommon(Loader& loader, AcDbEntity& entity, const Tag& tag)
{
  // True means the tag belongs to the common part and is used up, even where its value could not
  // be applied; false leaves it for the caller to read or keep.
  switch (tag.code) {
  case 8: {
    AcDbObjectId layer = loader.layer(loader.wide(tag));
    // With no layer found the entity stays on "0", which readBody and loadForeignEntity set before
    // they read a tag.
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
    // A true colour wins over an index in either order: one already set by 420 is left alone here,
    // and a later 420 replaces the index. The sign is dropped, so -3 gives 3.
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

// Adds a read entity and hands it what was kept.
AcDbObjectId addRead(Loader& loader, const ObjectTags& tags, AcDbBlockTableRecord* block, AcDbEntity* entity,
                     BodyReader& body)
{
  // Both steps below need the id, so the entity is added first. The body is finished even when the
  // id is null; extras go only to an entity that was added.
  AcDbObjectId id = loader.addEntity(block, entity, tags.handle);
  body.finish(id);
  if (!id.isNull())
    loader.keepExtras(tags, id);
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

// ---- Kinds kept as read ---------------------------------------------------------------------

AcDbObjectId loadForeignEntity(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* entity = new AcDbForeignEntity(std::string(record.tags.type));
  entity->setLayer(loader.layer(L"0"));
  // Everything but the common part is data; markers stay with it.
  dbinternal::KeptTags& data = entity->data();
  reserveFor(data, record.tags.body);
  BodyReader common(loader, "AcDbEntity");
  for (const Tag& tag : record.tags.body) {
    if (tag.code == 100 && tag.value == "AcDbEntity")
      continue;
    // An empty `data` means that no subclass but AcDbEntity has begun. The first other marker goes
    // into `data` and ends the common part for good, so an 8 or 62 after it stays in its place as
    // the subclass's own data.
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
    kept.handle = loader.freeMarkerHandle(follower.handle);
    // The follower's owner is the entity; its reactors are not kept.
    if (!follower.extensionDictionary.empty()) {
      // The dictionary comes apart from the other groups, so its group is built again here;
      // saveForeign then writes it with them, ahead of the owner.
      kept.appData.add(102, "{ACAD_XDICTIONARY");
      kept.appData.addReference(360, loader.reference(follower.extensionDictionary));
      kept.appData.add(102, "}");
    }
    for (const Tag& tag : follower.appData)
      loader.keep(kept.appData, tag);
    // Body and extended data share one list, in this order, because saveForeign writes them as one
    // run after the owner.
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

// One kind of entity in both directions: loading finds its row by name, saving by class. `cls` is
// a function called at lookup, so building the table needs no class descriptor to exist yet.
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
    // Other polylines share the name POLYLINE; leaving the loop sends them to loadForeignEntity,
    // which keeps the records after them as followers.
    if (mapping.load == loadPolyline && !isPlain2dPolyline(loader, record))
      break;
    return mapping.load(loader, record, block);
  }
  return loadForeignEntity(loader, record, block);
}

void saveEntity(Saver& saver, const AcDbEntity& entity)
{
  // isA gives the entity's own class and rows are compared for equality, so a table, which can
  // also be cast to a block reference, is not written as an INSERT.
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

// Gives the records written after an entity their handles before any section is written; prepare
// runs it for each live entity. Handles already there are kept, so a second save can use them
// again.
void reserveFollowerHandles(AcDbDatabase& db, AcDbEntity& entity)
{
  std::size_t wanted = 0;
  // One for each vertex and one for the end marker: four vertices need five. A reference's
  // attributes are objects with handles of their own, so only their end marker needs one, and only
  // if there are attributes.
  if (auto* polyline = AcDb2dPolyline::cast(&entity))
    wanted = static_cast<std::size_t>(polyline->numVerts()) + 1;
  else if (auto* ref = AcDbBlockReference::cast(&entity); ref && !AcDbTable::cast(&entity))
    wanted = ref->attributeIds().empty() ? 0 : 1;
  // Foreign entities carry these handles in their followers, so null ones are filled there and
  // `markers` is not used.
  if (auto* foreign = AcDbForeignEntity::cast(&entity)) {
    for (AcDbForeignEntity::Follower& follower : foreign->followers())
      if (follower.handle.isNull())
        follower.handle = AcDbDatabaseAccess::reserveHandle(db);
    return;
  }
  if (wanted == 0)
    return;
  dbinternal::FileExtras& extras = dbinternal::makeExtras(entity.objectId());
  // The list grows and shrinks at its end: going from five to three, the first three handles stay.
  while (extras.markers.size() < wanted)
    extras.markers.push_back(AcDbDatabaseAccess::reserveHandle(db));
  if (extras.markers.size() > wanted)
    extras.markers.resize(wanted);
}

}  // namespace dxf
