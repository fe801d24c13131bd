#include "db/AcDbDatabase.h"

ACRX_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)

AcDbDatabase::AcDbDatabase(bool, bool) {}

AcDbDatabase::~AcDbDatabase()
{
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR*, int, bool, const ACHAR*)
{
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR*) { return Acad::eNotImplementedYet; }

AcDbHostApplicationServices* acdbHostApplicationServices()
{
  static AcDbHostApplicationServices services;
  return &services;
}
