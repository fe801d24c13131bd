#pragma once
// A drawing database.

#include <string>

#include "db/acadstrc.h"
#include "rx/rxobject.h"

class AcDbDatabase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

  // With buildDefaultDrawing the database holds what every new drawing holds.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // shareMode 0x20 denies others writing the file while the database holds it.
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int shareMode = 0x20,
                                bool allowCPConversion = false, const ACHAR* password = nullptr);
  Acad::ErrorStatus saveAs(const ACHAR* fileName);
  // The file the database was read from or last saved to; empty for a new drawing.
  const ACHAR* fileName() const { return m_fileName.c_str(); }

 private:
  std::wstring m_fileName;
};

class AcDbHostApplicationServices {
 public:
  AcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(AcDbDatabase* database) { m_working = database; }

 private:
  AcDbDatabase* m_working = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
