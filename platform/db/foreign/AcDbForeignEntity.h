#pragma once
// An entity of a kind the database does not model (an arc, a hatch, a dimension...), kept as a
// drawing file gave it so that opening and saving the drawing loses nothing. It has a layer,
// colour, line type and line weight like every entity; the rest is kept data.

#include <string>
#include <vector>

#include "db/entity/AcDbEntity.h"
#include "db/KeptTags.h"

class AcDbForeignEntity : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbForeignEntity);

  // A record the file writes right after the entity and that belongs to it (a vertex, an
  // attribute, the end marker of the sequence).
  struct Follower {
    std::string type;
    AcDbHandle handle;  // null in a copy: a save gives it a new one
    dbinternal::KeptTags appData;  // 102 groups, written before the owner
    dbinternal::KeptTags data;
  };

  AcDbForeignEntity() = default;
  explicit AcDbForeignEntity(std::string dxfName) : m_dxfName(std::move(dxfName)) {}

  // The file's name of the kind ("ARC", "HATCH"...).
  const std::string& dxfName() const { return m_dxfName; }
  // The data after the common entity part, subclass markers included.
  const dbinternal::KeptTags& data() const { return m_data; }
  dbinternal::KeptTags& data() { return m_data; }
  const std::vector<Follower>& followers() const { return m_followers; }
  std::vector<Follower>& followers() { return m_followers; }

  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override;

 protected:
  AcDbForeignEntity(const AcDbForeignEntity& other);

 private:
  std::string m_dxfName;
  dbinternal::KeptTags m_data;
  std::vector<Follower> m_followers;
};
