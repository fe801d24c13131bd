#pragma once
// The sections of a drawing file, each read from its tags (between the section's name and
// its end) and written whole.

#include "db/dxf/DxfLoader.h"
#include "db/dxf/DxfSaver.h"

namespace dxf {

void loadHeader(Loader& loader, const Tag* begin, const Tag* end);
void saveHeader(Saver& saver);
// After the whole file: the current layer, text style, line type and table style the header
// named.
void applyHeaderNames(Loader& loader);

void loadClasses(Loader& loader, const Tag* begin, const Tag* end);
void saveClasses(Saver& saver);

void loadTables(Loader& loader, const Tag* begin, const Tag* end);
void saveTables(Saver& saver);

void loadBlocks(Loader& loader, const Tag* begin, const Tag* end);
void saveBlocks(Saver& saver);
void loadEntities(Loader& loader, const Tag* begin, const Tag* end);
void saveEntities(Saver& saver);

void loadObjects(Loader& loader, const Tag* begin, const Tag* end);
void saveObjects(Saver& saver);

// Repairs after the whole file: objects a dictionary lists (and extension dictionaries)
// whose owner the file left out belong to it; a block that shows itself, through references
// or table cells, loses what closes the circle.
void repairOwners(Loader& loader);
void breakBlockCycles(Loader& loader);

// Sections the database does not read, kept and written back after the others.
void keepSection(Loader& loader, std::string_view name, const Tag* begin, const Tag* end);
void saveKeptSections(Saver& saver);

}  // namespace dxf
