#pragma once
// A layout: a named sheet (the model, or a paper space) and the block that holds its content.

#include <string>

#include "db/AcDbObject.h"

class AcDbLayout : public AcDbObject {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLayout);
  AcDbLayout() = default;

  const ACHAR* getLayoutName() const { return m_name.c_str(); }
  Acad::ErrorStatus setLayoutName(const ACHAR* name);
  AcDbObjectId getBlockTableRecordId() const { return m_block; }
  Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId block);
  int getTabOrder() const { return m_tabOrder; }
  Acad::ErrorStatus setTabOrder(int order);

  void visitReferences(const std::function<void(AcDbObjectId&)>& visit) override { visit(m_block); }

 protected:
  AcDbLayout(const AcDbLayout&) = default;

 private:
  std::wstring m_name;
  AcDbObjectId m_block;
  int m_tabOrder = 0;
};
