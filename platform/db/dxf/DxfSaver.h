#pragma once
// What the section writers and the entity and object mappings share while a drawing is
// written: the tag writer, which objects the file will hold, and the common parts of every
// object (handle, owner, reactors, extension dictionary, kept data).

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/dxf/DxfTags.h"
#include "db/FileExtras.h"

class AcDbEntity;
class AcDbObject;

namespace dxf {

class Saver {
 public:
  explicit Saver(AcDbDatabase& db) : m_db(db) {}

  AcDbDatabase& db() { return m_db; }
  TagWriter& out() { return m_out; }

  // ---- What the file holds -------------------------------------------------------------
  void markWritten(AcDbObjectId id) { m_written.insert(id.stub()); }
  bool isWritten(AcDbObjectId id) const { return !id.isNull() && m_written.count(id.stub()) != 0; }
  // The tables the file holds, in the order they are written.
  void noteTable(AcDbObjectId id) { m_tables.push_back(id); }
  const std::vector<AcDbObjectId>& writtenTables() const { return m_tables; }
  // The non-graphical objects the file holds, in the order they are written.
  std::vector<AcDbObjectId>& objects() { return m_objects; }

  // ---- Common parts --------------------------------------------------------------------
  // The object's type, handle, extension dictionary, reactors (the owning dictionary, those
  // the file gave that are still written, then `moreReactors`), application data and owner.
  void head(std::string_view type, AcDbObjectId id, AcDbObjectId owner, int handleCode = 5,
            const std::vector<AcDbObjectId>& moreReactors = {});
  // head() and the entity's common part (layer, line type, colour, line weight).
  void entityHead(std::string_view type, const AcDbEntity& entity);
  // A subclass marker followed by whatever the file gave for it that is not modelled
  // comes with keptOf().
  void subclass(std::string_view name);
  // Kept data of the current object under `name`.
  void keptOf(std::string_view name);
  // The kept data of subclasses no writer named, then the extended data.
  void tail();
  // A list of kept tags as it is.
  void kept(const dbinternal::KeptTags& tags);
  void kept(const dbinternal::KeptTags& tags, std::size_t from, std::size_t to);
  // The name of a symbol-table record (empty for none).
  std::wstring recordName(AcDbObjectId id) const;

 private:
  AcDbDatabase& m_db;
  TagWriter m_out;
  std::unordered_set<AcDbStub*> m_written;
  std::vector<AcDbObjectId> m_tables;
  std::vector<AcDbObjectId> m_objects;
  const dbinternal::FileExtras* m_extras = nullptr;
  std::vector<std::string_view> m_subclassesDone;
  std::vector<std::string_view> m_keptDone;
};

}  // namespace dxf
