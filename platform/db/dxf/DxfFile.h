#pragma once
// Drawings as files: ASCII DXF of the 2007 generation (AC1021, UTF-8) is written; DXF of the
// 2000 generation on is read. AcDbDatabase::readDwgFile and saveAs come here.

#include <string>
#include <string_view>
#include <vector>

#include "db/acadstrc.h"

class AcDbDatabase;

namespace dxf {

// Reads the file into the database in place of what it held (see AcDbDatabase::readDwgFile).
Acad::ErrorStatus readDrawing(AcDbDatabase& db, const std::wstring& path, int shareMode);
// Writes the database to the file (see AcDbDatabase::saveAs).
Acad::ErrorStatus saveDrawing(AcDbDatabase& db, const std::wstring& path);
// Why the last read or save of the database failed; empty after a success.
std::wstring lastError(const AcDbDatabase& db);
// What the last read of the database repaired or left out, one line a kind of repair: its
// first note, with the count when there were more of the kind. Empty for a sound file.
std::vector<std::wstring> lastRepairs(const AcDbDatabase& db);
// The same for notes of a read: notes that differ only in the names and numbers they quote
// are of one kind.
std::vector<std::string> summarizeRepairs(const std::vector<std::string>& notes);

// Reads DXF text into a database made without the default drawing. On failure the status
// comes with the reason in *error, and the database may hold part of the drawing. What was
// repaired on the way is listed in *repairs.
Acad::ErrorStatus loadDrawing(AcDbDatabase& db, std::string_view text, std::string* error,
                              std::vector<std::string>* repairs = nullptr);
// The drawing as DXF text. The database is brought up to date first: table graphics rebuilt,
// extents worked out, handles given to what the file writes with entities.
std::string writeDrawing(AcDbDatabase& db);

}  // namespace dxf
