#pragma once
// A non-graphical object of a kind the database does not model (an extended record, a group,
// a visual style...), kept as a drawing file gave it.

#include <string>

#include "db/AcDbObject.h"
#include "db/KeptTags.h"

class AcDbForeignObject : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbForeignObject);

  AcDbForeignObject() = default;
  explicit AcDbForeignObject(std::string dxfName) : m_dxfName(std::move(dxfName)) {}

  const std::string& dxfName() const { return m_dxfName; }
  // Everything after the object's handle and owner, subclass markers included.
  const dbinternal::KeptTags& data() const { return m_data; }
  dbinternal::KeptTags& data() { return m_data; }

  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override { m_data.visitReferences(visit); }

 protected:
  AcDbForeignObject(const AcDbForeignObject&) = default;

 private:
  std::string m_dxfName;
  dbinternal::KeptTags m_data;
};
