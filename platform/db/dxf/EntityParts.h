#pragma once
// What the entity mappings share: reading an entity's body with its common part, adding it,
// and the load and save functions of each kind the database models.

#include "db/dxf/DxfMappings.h"
#include "db/entity/AcDbEntity.h"

class AcDbAttribute;

namespace dxf {

bool isZAxis(const AcGeVector3d& v);

// Reads the body with the common part (layer, colour...) taken first; `take` is offered what
// is unmarked or in the entity's own subclasses (the body's default and `alsoOwn`), and what it
// leaves is kept. Data of other subclasses is kept whole: taking it could change its meaning
// once a save has written it after the entity's own.
template <typename Take>
void readBody(Loader& loader, BodyReader& body, const ObjectTags& tags, AcDbEntity& entity, Take take,
              std::string_view alsoOwn = {})
{
  entity.setLayer(loader.layer(L"0"));
  body.read(tags.body, [&](std::string_view subclass, const Tag& tag) {
    bool common = subclass.empty() || subclass == "AcDbEntity";
    if (common && takeEntityCommon(loader, entity, tag))
      return true;
    bool own = subclass.empty() || subclass == body.defaultSubclass() || (!alsoOwn.empty() && subclass == alsoOwn);
    return own && take(subclass, tag);
  });
}

// Adds a read entity to the block and hands it what was kept.
AcDbObjectId addRead(Loader& loader, const ObjectTags& tags, AcDbBlockTableRecord* block, AcDbEntity* entity,
                     BodyReader& body);
// The end marker of a reference's attributes or a polyline's vertices.
void saveSequenceEnd(Saver& saver, AcDbHandle handle, const AcDbEntity& owner);

using LoadFunction = AcDbObjectId (*)(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
using SaveFunction = void (*)(Saver&, const AcDbEntity&);

AcDbObjectId loadLine(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void saveLine(Saver&, const AcDbEntity&);
AcDbObjectId loadCircle(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void saveCircle(Saver&, const AcDbEntity&);
AcDbObjectId loadRay(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void saveRay(Saver&, const AcDbEntity&);
AcDbObjectId loadSolid(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void saveSolid(Saver&, const AcDbEntity&);
// Polylines other than plain 2D ones (3D, meshes, fitted curves) are kept as read.
bool isPlain2dPolyline(Loader&, const EntityRecord&);
AcDbObjectId loadPolyline(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void savePolyline(Saver&, const AcDbEntity&);

AcDbObjectId loadText(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void saveText(Saver&, const AcDbEntity&);
AcDbObjectId loadAttributeDefinition(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void saveAttributeDefinition(Saver&, const AcDbEntity&);
// An attribute from the records after a reference; the caller adds it.
AcDbAttribute* readAttribute(Loader& loader, const ObjectTags& tags, BodyReader& body);
void saveAttribute(Saver& saver, const AcDbAttribute& attribute);
AcDbObjectId loadMText(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void saveMText(Saver&, const AcDbEntity&);

AcDbObjectId loadInsert(Loader&, const EntityRecord&, AcDbBlockTableRecord*);
void saveInsert(Saver&, const AcDbEntity&);

}  // namespace dxf
