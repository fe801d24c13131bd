#pragma once
// Entities, objects and symbol-table records between their tags in a file and the database:
// each kind that the database models has a loader and a writer; every other kind is kept as
// the file gave it and written back.

#include <string_view>
#include <vector>

#include "db/dxf/DxfLoader.h"
#include "db/dxf/DxfSaver.h"

class AcDbBlockTableRecord;
class AcDbEntity;
class AcDbObject;
class AcDbSymbolTable;
class AcDbSymbolTableRecord;

namespace dxf {

// An entity with the records the file writes after it and that belong to it: a polyline's
// vertices or a reference's attributes, then the end marker.
struct EntityRecord {
  ObjectTags tags;
  std::vector<ObjectTags> followers;
};

// ---- Entities -------------------------------------------------------------------------------
// Adds the entity to the end of the block; a kind the database does not model is kept.
AcDbObjectId loadEntity(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block);
void saveEntity(Saver& saver, const AcDbEntity& entity);
// Handles the file writes with the entity besides its own (vertices, end markers), made now
// where the entity has none yet.
void reserveFollowerHandles(AcDbDatabase& db, AcDbEntity& entity);

// Keeps an entity as the file gave it.
AcDbObjectId loadForeignEntity(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block);
// Takes a tag of the common entity part (layer, line type, colour, line weight).
bool takeEntityCommon(Loader& loader, AcDbEntity& entity, const Tag& tag);

// Tables have a mapping of their own.
AcDbObjectId loadTableEntity(Loader& loader, const EntityRecord& record, AcDbBlockTableRecord* block);
void saveTableEntity(Saver& saver, const AcDbEntity& entity);

// ---- Objects --------------------------------------------------------------------------------
// Adds a non-graphical object (owned as the file says); a kind the database does not model is
// kept.
AcDbObjectId loadObject(Loader& loader, const ObjectTags& tags, bool isRoot);
// Whether the type names one of the non-graphical objects the database models.
bool isModelledObjectType(std::string_view type);
void saveObject(Saver& saver, const AcDbObject& object);

// ---- Symbol tables --------------------------------------------------------------------------
// The table of that file name ("LAYER"...), made in the database when missing; null for a
// name no table has.
AcDbSymbolTable* symbolTable(Loader& loader, std::string_view name, const ObjectTags& head);
AcDbObjectId loadRecord(Loader& loader, AcDbSymbolTable* table, const ObjectTags& tags);
void saveSymbolTable(Saver& saver, std::string_view name, const AcDbSymbolTable& table);

// Helpers the mappings share.
// A long text: chunks of up to 250 bytes under `chunkCode`, the rest under 1. True when it
// took no chunk, the whole text in one group.
bool writeLongText(TagWriter& out, int chunkCode, std::wstring_view text);
void writeAngleDegrees(TagWriter& out, int code, double radians);
double degreesToRadians(double degrees);

}  // namespace dxf
