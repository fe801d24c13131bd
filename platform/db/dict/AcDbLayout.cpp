/*
 * Implements the setters for a layout's name, block and tab order, each storing its value only
 * after the write check and any check of the value itself have passed.
 */
#include "db/dict/AcDbLayout.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbLayout, AcDbObject, L"LAYOUT")

Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* name)
{
  if (name == nullptr || *name == 0)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_name = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId block)
{
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_block = block;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setTabOrder(int order)
{
  // Zero is the lowest order accepted.
  if (order < 0)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_tabOrder = order;
  return Acad::eOk;
}
