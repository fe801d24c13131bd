// The BLOCKS and ENTITIES sections: block definitions with their entities, and the entities
// of model space and of the current paper space. An entity is read together with the records
// that follow it and belong to it (vertices, attributes, the end marker).

#include "db/dxf/DxfMappings.h"
#include "db/dxf/DxfSections.h"
#include "db/entity/AcDbEntity.h"
#include "db/internal/Names.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"

namespace dxf {

namespace {

// Returns the first tag with code 0 at or after t, or end if there is none. Code 0 starts a
// record, so a caller standing on a record's first tag passes t + 1; passing t would give the same
// tag back.
const Tag* nextZero(const Tag* t, const Tag* end)
{
  while (t < end && t->code != 0)
    ++t;
  return t;
}

// These records are consumed together with the entity before them, so one met at the top of the
// loop in loadEntityStream has no entity to join.
bool isFollower(std::string_view type) { return type == "VERTEX" || type == "ATTRIB" || type == "SEQEND"; }

// Reads the entities in [begin, end) into the blocks `blockFor` picks.
template <typename BlockFor>
void loadEntityStream(Loader& loader, const Tag* begin, const Tag* end, BlockFor blockFor)
{
  // One record serves the whole loop so that its follower slots can be refilled; the followers
  // count says how many are in use for the current entity.
  EntityRecord record;
  for (const Tag* t = begin; t < end;) {
    // Only possible at the start of the range, since each later step leaves t on a code 0 tag or
    // at the end.
    if (t->code != 0) {
      loader.repaired("tags outside any entity are left out");
      t = nextZero(t, end);
      continue;
    }
    const Tag* next = nextZero(t + 1, end);
    if (!isObjectType(t->value)) {
      // At most 40 characters of the unknown type go into the message.
      loader.repaired("a \"" + std::string(t->value.substr(0, 40)) + "\" among the entities is left out");
      t = next;
      continue;
    }
    // A dictionary, layout or table style here would take a handle the objects refer to as
    // something it cannot be.
    if (isModelledObjectType(t->value)) {
      loader.repaired("a " + std::string(t->value) + " among the entities is left out");
      t = next;
      continue;
    }
    if (isFollower(t->value)) {
      loader.repaired("a " + std::string(t->value) + " that belongs to no entity is left out");
      t = next;
      continue;
    }
    splitObject(t, next, record.tags);
    std::size_t followers = 0;
    // next stands on a code 0 tag here, so comparing the value is enough. A POLYLINE followed by
    // two VERTEX records and a SEQEND fills two slots in this loop and a third below.
    while (next < end && (next->value == "VERTEX" || next->value == "ATTRIB")) {
      const Tag* after = nextZero(next + 1, end);
      if (record.followers.size() <= followers)
        record.followers.emplace_back();
      splitObject(next, after, record.followers[followers++]);
      next = after;
    }
    // One SEQEND closes the entity; a second one would be met at the top of the loop and left out.
    if (next < end && next->value == "SEQEND") {
      const Tag* after = nextZero(next + 1, end);
      if (record.followers.size() <= followers)
        record.followers.emplace_back();
      splitObject(next, after, record.followers[followers++]);
      next = after;
    }
    // Cuts off slots left by an earlier entity: after one with three followers, an entity with one
    // must not inherit the other two.
    record.followers.resize(followers);
    // When blockFor gives no block, the entity is passed over together with its followers.
    if (AcDbBlockTableRecord* block = blockFor(record.tags))
      loadEntity(loader, record, block);
    t = next;
  }
}

bool inPaperSpace(Loader& loader, const ObjectTags& tags)
{
  // The first group 67 decides, and only the value 1 means paper space; without the tag the answer
  // is false.
  for (const Tag& tag : tags.body)
    if (tag.code == 67)
      return loader.integer(tag, 0) == 1;
  return false;
}

// The pointers split a block into half-open ranges: [begin, body) is the BLOCK record, [body, end)
// its entities and [end, after) the ENDBLK record. Without an ENDBLK, end equals after.
struct BlockRange {
  const Tag* begin;  // the BLOCK tag
  const Tag* body;   // the first entity
  const Tag* end;    // the ENDBLK tag, or where the block ends without one
  const Tag* after;  // past the ENDBLK record
};

// The block record a BLOCK belongs to, made when the file has none for it.
AcDbBlockTableRecord* recordForBlock(Loader& loader, const ObjectTags& tags, const std::wstring& name)
{
  if (name.empty())
    return nullptr;
  // The owner handle counts only if the record it leads to bears the block's name. Otherwise the
  // name decides, and a new record is the last resort.
  auto* owner = dbinternal::peekAs<AcDbBlockTableRecord>(loader.reference(tags.owner));
  if (owner != nullptr && dbinternal::sameName(owner->name(), name))
    return owner;
  if (auto* byName = dbinternal::peekAs<AcDbBlockTableRecord>(loader.block(name)))
    return byName;
  auto* table = dbinternal::peekAs<AcDbBlockTable>(loader.db().blockTableId());
  if (table == nullptr)
    return nullptr;
  auto* record = new AcDbBlockTableRecord;
  AcDbObjectId id;
  // If the owner handle already leads to a record of another name, the new record is added without
  // that handle.
  if (AcDbSymbolTableAccess::addFromFile(table, record, name, id, owner ? AcDbHandle() : loader.freeHandle(tags.owner)) !=
      Acad::eOk) {
    delete record;
    return nullptr;
  }
  // The set of names has changed, so the loader must look them up afresh to find the new record.
  loader.forgetNames();
  return record;
}

void defineBlock(Loader& loader, const BlockRange& range)
{
  ObjectTags tags;
  splitObject(range.begin, range.body, tags);
  std::wstring name, comments, path;
  long long flags = 0;
  PointReader origin(10);
  for (const Tag& tag : tags.body) {
    switch (tag.code) {
    case 2: name = loader.wide(tag); break;
    case 70: flags = loader.integer(tag, 0); break;
    case 1: path = loader.wide(tag); break;
    case 4: comments = loader.wide(tag); break;
    // Codes not handled above are offered to the origin reader, which is set up for group 10.
    default: origin.take(loader, tag); break;
    }
  }
  if (name.empty()) {
    loader.repaired("a block without a name is left out");
    return;
  }
  AcDbBlockTableRecord* block = recordForBlock(loader, tags, name);
  if (block == nullptr)
    return;
  AcDbHandle endHandle;
  // Without an ENDBLK, end equals after, so the body never runs and endHandle stays null.
  for (const Tag* t = range.end + 1; t < range.after; ++t)
    if (t->code == 5)
      endHandle = loader.freeMarkerHandle(t->value);
  AcDbHandle beginHandle = loader.freeMarkerHandle(tags.handle);
  AcDbObjectAccess::changeOwned(block, [&] {
    block->setOrigin(origin.point());
    block->setComments(comments.c_str());
    if (!path.empty())
      block->setPathName(path.c_str());
    // The value 2 is dropped because saveBlocks works it out from the block's content, and the
    // value 1 is kept if the record already has it. File flags 6 on a record with flags 1 give (6
    // & ~2) | 1 = 5.
    AcDbSymbolTableAccess::setFlags(block, static_cast<Adesk::UInt16>((flags & ~2) | (block->flags() & 1)));
  });
  // A null handle leaves the marker with the one the record already has.
  AcDbBlockAccess::setMarkerHandles(block, beginHandle.isNull() ? block->blockBeginHandle() : beginHandle,
                                    endHandle.isNull() ? block->blockEndHandle() : endHandle);
  // Everything between the markers goes into this block, whatever owner the entity itself names.
  loadEntityStream(loader, range.body, range.end, [&](const ObjectTags&) { return block; });
}

}  // namespace

void loadBlocks(Loader& loader, const Tag* begin, const Tag* end)
{
  std::vector<BlockRange> ranges;
  for (const Tag* t = begin; t < end;) {
    if (t->code != 0 || t->value != "BLOCK") {
      loader.repaired("a " + std::string(t->value) + " outside a block is left out");
      t = nextZero(t + 1, end);
      continue;
    }
    const Tag* body = nextZero(t + 1, end);
    const Tag* close = body;
    // Another BLOCK also ends the range, so a block lacking its ENDBLK doesn't swallow the next
    // one; the outer loop then resumes at that BLOCK. The code is tested too, since a text tag may
    // hold the same word.
    while (close < end && !(close->code == 0 && (close->value == "ENDBLK" || close->value == "BLOCK")))
      ++close;
    const Tag* after = close < end && close->value == "ENDBLK" ? nextZero(close + 1, end) : close;
    ranges.push_back({t, body, close, after});
    t = after;
  }
  // Every block exists before any entity refers to it by name.
  ObjectTags tags;
  for (const BlockRange& range : ranges) {
    splitObject(range.begin, range.body, tags);
    for (const Tag& tag : tags.body)
      if (tag.code == 2) {
        // The result isn't needed here, as defineBlock looks the record up again. It also reports
        // blocks without a name.
        recordForBlock(loader, tags, loader.wide(tag));
        break;
      }
  }
  for (const BlockRange& range : ranges)
    defineBlock(loader, range);
}

void loadEntities(Loader& loader, const Tag* begin, const Tag* end)
{
  AcDbDatabase& db = loader.db();
  auto* model = dbinternal::peekAs<AcDbBlockTableRecord>(db.modelSpaceId());
  auto* paper = dbinternal::peekAs<AcDbBlockTableRecord>(db.paperSpaceId());
  // An owner that is a block record outranks group 67. Failing that, an entity goes to paper space
  // only if it is marked so and the database has one, and otherwise to model space.
  loadEntityStream(loader, begin, end, [&](const ObjectTags& tags) {
    if (auto* owner = dbinternal::peekAs<AcDbBlockTableRecord>(loader.reference(tags.owner)))
      return owner;
    return inPaperSpace(loader, tags) && paper != nullptr ? paper : model;
  });
}

// ---- Writing --------------------------------------------------------------------------------

namespace {

bool isPaperSpace(const AcDbBlockTableRecord& block) { return dbinternal::sameName(block.name(), ACDB_PAPER_SPACE); }

void saveBlockEntities(Saver& saver, const AcDbBlockTableRecord& block)
{
  for (const AcDbObjectId& id : block.entityIds())
    if (auto* entity = dbinternal::peekAs<AcDbEntity>(id); entity && saver.isWritten(id))
      saveEntity(saver, *entity);
}

}  // namespace

void saveBlocks(Saver& saver)
{
  TagWriter& out = saver.out();
  out.raw(0, "SECTION");
  out.raw(2, "BLOCKS");
  auto* blocks = dbinternal::peekAs<AcDbBlockTable>(saver.db().blockTableId());
  // Without a block table the list is empty, and the section is still opened and closed.
  for (const AcDbObjectId& id : blocks ? blocks->recordIds() : std::vector<AcDbObjectId>{}) {
    auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(id);
    if (block == nullptr || !saver.isWritten(id))
      continue;
    bool paper = isPaperSpace(*block);
    // The begin and end markers share their common part.
    auto marker = [&](const char* type, AcDbHandle handle, const char* subclass) {
      out.raw(0, type);
      out.handle(5, handle);
      out.handle(330, id);
      out.raw(100, "AcDbEntity");
      if (paper)
        out.integer(67, 1);
      out.raw(8, "0");
      out.raw(100, subclass);
    };
    marker("BLOCK", block->blockBeginHandle(), "AcDbBlockBegin");
    out.string(2, std::wstring_view(block->name()));
    // The value 2 is added from the present content: flags 1 on a block with attribute definitions
    // are written as 3.
    out.integer(70, block->flags() | (block->hasAttributeDefinitions() ? 2 : 0));
    out.point(10, block->origin());
    out.string(3, std::wstring_view(block->name()));
    out.string(1, std::wstring_view(block->pathName()));
    if (*block->comments() != 0)
      out.string(4, std::wstring_view(block->comments()));
    // Entities of model space and of the current paper space are written by saveEntities, so only
    // their markers appear here; writing them in both sections would store them twice. Other
    // layout blocks have no place there and keep their entities here.
    if (!block->isLayout() || (!paper && !dbinternal::sameName(block->name(), ACDB_MODEL_SPACE)))
      saveBlockEntities(saver, *block);
    marker("ENDBLK", block->blockEndHandle(), "AcDbBlockEnd");
  }
  out.raw(0, "ENDSEC");
}

void saveEntities(Saver& saver)
{
  TagWriter& out = saver.out();
  out.raw(0, "SECTION");
  out.raw(2, "ENTITIES");
  // Model space comes first, then paper space; a space that can't be reached or isn't being
  // written is passed over.
  for (AcDbObjectId space : {saver.db().modelSpaceId(), saver.db().paperSpaceId()})
    if (auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(space); block && saver.isWritten(space))
      saveBlockEntities(saver, *block);
  out.raw(0, "ENDSEC");
}

}  // namespace dxf
