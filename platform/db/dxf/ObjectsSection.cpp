// The OBJECTS section: the named-object dictionary first, then every other non-graphical
// object. Also the sections the database does not read, kept whole.

#include "db/dxf/DxfMappings.h"
#include "db/dxf/DxfSections.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/Stub.h"

namespace dxf {

void loadObjects(Loader& loader, const Tag* begin, const Tag* end)
{
  ObjectTags tags;
  // A database that already has its root keeps it; no dictionary in the section then replaces it.
  bool rootSeen = !loader.db().namedObjectsDictionaryId().isNull();
  for (const Tag* t = begin; t < end;) {
    const Tag* next = t + 1;
    // An object reaches from its code 0 tag up to the next one, or to the end.
    while (next < end && next->code != 0)
      ++next;
    if (t->code != 0 || !isObjectType(t->value)) {
      loader.repaired("\"" + std::string(t->value.substr(0, 40)) + "\" among the objects is left out");
      t = next;
      continue;
    }
    splitObject(t, next, tags);
    // The first DICTIONARY is the root. The flag is set even if loading it fails, so a later
    // dictionary cannot take its place.
    bool isRoot = !rootSeen && tags.type == "DICTIONARY";
    rootSeen = rootSeen || isRoot;
    loadObject(loader, tags, isRoot);
    t = next;
  }
}

void saveObjects(Saver& saver)
{
  TagWriter& out = saver.out();
  out.raw(0, "SECTION");
  out.raw(2, "OBJECTS");
  for (const AcDbObjectId& id : saver.objects())
    if (AcDbObject* object = dbinternal::peek(id))
      saveObject(saver, *object);
  out.raw(0, "ENDSEC");
}

void keepSection(Loader& loader, std::string_view name, const Tag* begin, const Tag* end)
{
  dbinternal::DrawingFile::Section section;
  // The name is wrapped in a tag of code 2, the code it is written under again, because the loader
  // converts text from tags.
  section.name = loader.string(Tag{2, name});
  for (const Tag* t = begin; t < end; ++t)
    loader.keep(section.tags, *t);
  AcDbDatabaseAccess::file(loader.db()).sections.push_back(std::move(section));
}

void saveKeptSections(Saver& saver)
{
  const dbinternal::DrawingFile* file = AcDbDatabaseAccess::fileIfAny(saver.db());
  // Without file data there are no kept sections to write.
  if (file == nullptr)
    return;
  for (const dbinternal::DrawingFile::Section& section : file->sections) {
    saver.out().raw(0, "SECTION");
    saver.out().string(2, section.name);
    saver.kept(section.tags);
    saver.out().raw(0, "ENDSEC");
  }
}

}  // namespace dxf
