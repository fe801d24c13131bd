#pragma once
// A block definition: a named list of entities with an origin. Model space and each paper
// space are blocks too (layout blocks); tables keep their graphics in anonymous blocks.

#include <vector>

#include "db/symtab/AcDbSymbolTable.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;
class AcDbBlockTableRecordIterator;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  ACDB_DECLARE_MEMBERS(AcDbBlockTableRecord);

  AcDbBlockTableRecord() = default;

  // Makes a new entity part of this block (which must be in a database and open for write).
  // The entity is left open for write; the caller closes it.
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  AcGePoint3d origin() const { return m_origin; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
  const ACHAR* comments() const { return m_comments.c_str(); }
  Acad::ErrorStatus setComments(const ACHAR* text);

  // The block references (and tables) that show this block. Not direct: also the references
  // to blocks that contain a reference to this one, at any depth. Erased references and
  // references inside erased blocks are never listed.
  Acad::ErrorStatus getBlockReferenceIds(AcDbObjectIdArray& ids, bool bDirectOnly = true,
                                         bool bForceValidity = false) const;

  bool isAnonymous() const { return (m_flags & 1) != 0; }
  bool hasAttributeDefinitions() const;
  bool isFromExternalReference() const { return (m_flags & 4) != 0; }
  bool isFromOverlayReference() const { return (m_flags & 8) != 0; }
  bool isUnloaded() const { return m_unloaded; }
  bool isLayout() const;
  AcDbObjectId getLayoutId() const { return m_layout; }
  Acad::ErrorStatus setLayoutId(AcDbObjectId layout);
  // An external reference: the block's content comes from the drawing at `path`.
  const ACHAR* pathName() const { return m_pathName.c_str(); }
  Acad::ErrorStatus setPathName(const ACHAR* path);
  Acad::ErrorStatus setIsFromOverlayReference(bool overlay);
  Acad::ErrorStatus setIsUnloaded(bool unloaded);

  // Every entity, erased ones included, in block order.
  const std::vector<AcDbObjectId>& entityIds() const { return m_entities; }
  // Handles of the block's begin and end markers in files: null until a file gives them or a
  // save makes them.
  AcDbHandle blockBeginHandle() const { return m_beginHandle; }
  AcDbHandle blockEndHandle() const { return m_endHandle; }

 protected:
  // A copy has the definition's data but no entities and no layout.
  AcDbBlockTableRecord(const AcDbBlockTableRecord& other);
  bool allowsLeadingStar() const override { return true; }
  Acad::ErrorStatus subErase(bool erasing) override;
  void subAddedToDatabase() override;
  void subKeepPlaceOf(const AcDbObject& original) override;
  std::size_t subKeptBytes() const override { return m_entities.size() * sizeof(AcDbObjectId); }

 private:
  friend struct AcDbBlockAccess;

  AcGePoint3d m_origin;
  std::vector<AcDbObjectId> m_entities;
  AcDbObjectId m_layout;
  std::wstring m_pathName;
  std::wstring m_comments;
  bool m_unloaded = false;
  AcDbHandle m_beginHandle, m_endHandle;
  std::vector<AcDbObjectId> m_erasedWithBlock;  // entities this block's erasure took along
};

class AcDbBlockTableRecordIterator {
 public:
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode, bool openErased = false) const;
  Acad::ErrorStatus seek(AcDbObjectId id);
  AcDbObjectId blockId() const { return m_block; }

 private:
  friend class AcDbBlockTableRecord;
  AcDbBlockTableRecordIterator(AcDbObjectId block, bool atBeginning, bool skipDeleted);
  const std::vector<AcDbObjectId>* entities() const;

  AcDbObjectId m_block;
  dbinternal::IdCursor m_cursor;
};

// What the database's own operations do to a block's entity list.
struct AcDbBlockAccess {
  // Removes every entity for good (graphics that a table rebuilds, a block redefined).
  static void clearEntities(AcDbBlockTableRecord* block);
  // Deletes an entity for good without looking for it in the block's list: for whoever
  // changes many entities of a long list and then sets the list once (a table's graphics).
  static void purgeEntity(AcDbObjectId entity);
  static std::vector<AcDbObjectId>& entityList(AcDbBlockTableRecord* block) { return block->m_entities; }
  // The block's list was changed through entityList.
  static void noteListChanged(AcDbBlockTableRecord* block);
  // Adds a new entity, closed, without needing the block open (graphics, copies, readers).
  static Acad::ErrorStatus addEntity(AcDbBlockTableRecord* block, AcDbEntity* entity, AcDbObjectId& id,
                                     AcDbHandle handle = AcDbHandle());
  // Adds a new entity of the block to the database, closed, without placing it in the block's
  // list yet; appendAdded places it (copies make entities in another order than they stand).
  static Acad::ErrorStatus addAhead(AcDbBlockTableRecord* block, AcDbEntity* entity, AcDbObjectId& id,
                                    AcDbHandle handle = AcDbHandle());
  static void appendAdded(AcDbBlockTableRecord* block, AcDbObjectId entity);
  // The handles a file gives the block's begin and end markers.
  static void setMarkerHandles(AcDbBlockTableRecord* block, AcDbHandle begin, AcDbHandle end);
};
