// The CLASSES section: the classes of objects that are not built into the format. Those a
// file lists are kept; the ones the database writes itself are added when missing.

#include <unordered_set>

#include "db/dxf/DxfSections.h"
#include "db/internal/DatabaseAccess.h"

namespace dxf {

namespace {

// Classes whose objects the database writes.
const dbinternal::FileClass kOwnClasses[] = {
    {"ACAD_TABLE", "AcDbTable", "ObjectDBX Classes", 1025, false, true},
    {"TABLESTYLE", "AcDbTableStyle", "ObjectDBX Classes", 4095, false, false},
    {"LAYOUT", "AcDbLayout", "ObjectDBX Classes", 0, false, false},
};

}  // namespace

// Entries already held win over the file's. A name listed twice in the file is also kept once,
// because the set insert below fails for the second.
void loadClasses(Loader& loader, const Tag* begin, const Tag* end)
{
  auto& classes = AcDbDatabaseAccess::file(loader.db()).classes;
  std::unordered_set<std::string> known;
  for (const dbinternal::FileClass& cls : classes)
    known.insert(cls.dxfName);
  // The inner loop reads a class's values without moving t. The outer loop then passes over those
  // same tags, as their codes are not 0.
  for (const Tag* t = begin; t < end; ++t) {
    if (t->code != 0)
      continue;
    if (t->value != "CLASS") {
      loader.repaired("a " + std::string(t->value) + " in the classes is left out");
      continue;
    }
    dbinternal::FileClass cls;
    for (const Tag* v = t + 1; v < end && v->code != 0; ++v) {
      switch (v->code) {
      case 1: cls.dxfName = loader.string(*v); break;
      case 2: cls.cppName = loader.string(*v); break;
      case 3: cls.appName = loader.string(*v); break;
      case 90: cls.proxyFlags = static_cast<int>(loader.integer(*v, 0)); break;
      case 280: cls.wasProxy = loader.integer(*v, 0) != 0; break;
      case 281: cls.isEntity = loader.integer(*v, 0) != 0; break;
      default: break;
      }
    }
    // A class without a name is dropped. The name is copied into the set before cls is moved from,
    // so this order matters.
    if (!cls.dxfName.empty() && known.insert(cls.dxfName).second)
      classes.push_back(std::move(cls));
  }
}

void saveClasses(Saver& saver)
{
  TagWriter& out = saver.out();
  // Saving works on a copy, so the classes added below never reach the database's own list.
  std::vector<dbinternal::FileClass> classes;
  if (const dbinternal::DrawingFile* file = AcDbDatabaseAccess::fileIfAny(saver.db()))
    classes = file->classes;
  // Missing classes go after the listed ones: a file with only LAYOUT saves LAYOUT, ACAD_TABLE,
  // TABLESTYLE. A listed class keeps the file's flags.
  for (const dbinternal::FileClass& own : kOwnClasses) {
    bool listed = false;
    for (const dbinternal::FileClass& cls : classes)
      listed = listed || cls.dxfName == own.dxfName;
    if (!listed)
      classes.push_back(own);
  }
  out.raw(0, "SECTION");
  out.raw(2, "CLASSES");
  for (const dbinternal::FileClass& cls : classes) {
    out.raw(0, "CLASS");
    out.string(1, cls.dxfName);
    out.string(2, cls.cppName);
    out.string(3, cls.appName);
    out.integer(90, cls.proxyFlags);
    // loadClasses does not store group 91, so there is no value to give back.
    out.integer(91, 0);
    out.integer(280, cls.wasProxy ? 1 : 0);
    out.integer(281, cls.isEntity ? 1 : 0);
  }
  out.raw(0, "ENDSEC");
}

}  // namespace dxf
