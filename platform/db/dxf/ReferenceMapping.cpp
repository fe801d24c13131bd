// Block references and the attributes they carry between their tags in a file and the
// database.

#include "db/dxf/EntityParts.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/internal/ReferenceAccess.h"
#include "db/internal/Stub.h"

namespace dxf {

// ---- Block references -----------------------------------------------------------------------

AcDbObjectId loadInsert(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block)
{
  auto* ref = new AcDbBlockReference;
  BodyReader body(loader, "AcDbBlockReference");
  PointReader position(10), normal(210);
  // The defaults here match what saveInsert leaves out: with no group 210 the normal has to be (0,
  // 0, 1), not a zero vector.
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
  // Looked up before the reference enters the database, so an undefined block only costs a delete
  // here. The followers are then never read, and the attributes go with the reference.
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
  // The reference goes in before its attributes: the loop below adds them to it, and the markers
  // are filed under the id returned here.
  AcDbObjectId id = addRead(loader, record.tags, block, ref, body);
  if (id.isNull())
    return id;
  std::vector<AcDbHandle> markers;
  for (const ObjectTags& follower : record.followers) {
    if (follower.type != "ATTRIB") {
      // The end marker makes no object; only its handle is remembered, if the loader can give it
      // one. Other followers that are not attributes are passed over.
      if (follower.type == "SEQEND")
        if (AcDbHandle handle = loader.freeMarkerHandle(follower.handle); !handle.isNull())
          markers.push_back(handle);
      continue;
    }
    BodyReader attributeBody(loader, "AcDbAttribute");
    AcDbAttribute* attribute = readAttribute(loader, follower, attributeBody);
    AcDbObjectId attributeId;
    // An attribute the reference refuses still belongs to this function and is deleted. Its body
    // and extras are finished only after success, because both need the new id.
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

// Writes the reference, then its attributes, then the end marker. Values equal to the ones
// loadInsert starts from are left out, so they read back the same.
void saveInsert(Saver& saver, const AcDbEntity& entity)
{
  const auto& ref = static_cast<const AcDbBlockReference&>(entity);
  TagWriter& out = saver.out();
  // Gathered before anything is written, because group 66 has to announce the attributes ahead of
  // them. Erased ones are dropped here, so a reference whose attributes are all erased gets
  // neither the flag nor an end marker.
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
  // Each factor is tested alone: a scale of (2, 1, 1) writes only group 41.
  if (scale.sx != 1)
    out.real(41, scale.sx);
  if (scale.sy != 1)
    out.real(42, scale.sy);
  if (scale.sz != 1)
    out.real(43, scale.sz);
  if (ref.rotation() != 0)
    writeAngleDegrees(out, 50, ref.rotation());
  // Adding the vector to the origin only turns it into the point that the writer takes; the
  // numbers stay the same.
  if (!isZAxis(ref.normal()))
    out.point(210, AcGePoint3d::kOrigin + ref.normal());
  saver.keptOf("AcDbBlockReference");
  saver.tail();
  if (attributes.empty())
    return;
  for (const AcDbAttribute* attribute : attributes)
    saveAttribute(saver, *attribute);
  // Reuses the first end marker handle that loadInsert stored. A reference without one, such as
  // one not read from a file, passes a null handle.
  const dbinternal::FileExtras* extras = dbinternal::extrasOf(ref.objectId());
  saveSequenceEnd(saver, extras && !extras->markers.empty() ? extras->markers.front() : AcDbHandle(), ref);
}

}  // namespace dxf
