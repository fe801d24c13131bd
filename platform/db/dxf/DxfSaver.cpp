/*
 * Writes the parts that objects of different kinds share, around what their own writers put out.
 * head() opens an object and picks up the data kept from its file; subclass() and keptOf() place
 * that data beside the modelled values, and tail() writes what is left and lets go of it. The
 * calls must come in that order for one object at a time, because they share the current extras
 * and the lists of names already handled. What will be written has to be marked beforehand, as
 * links to anything else are dropped.
 */
#include "db/dxf/DxfSaver.h"

#include <algorithm>

#include "db/dict/AcDbDictionary.h"
#include "db/dxf/DxfLoader.h"
#include "db/entity/AcDbEntity.h"
#include "db/internal/Names.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbSymbolTable.h"

namespace dxf {

void Saver::head(std::string_view type, AcDbObjectId id, AcDbObjectId owner, int handleCode,
                 const std::vector<AcDbObjectId>& moreReactors)
{
  m_extras = dbinternal::extrasOf(id);
  m_subclassesDone.clear();
  m_keptDone.clear();
  m_out.raw(0, type);
  m_out.handle(handleCode, id);
  if (m_extras != nullptr && isWritten(m_extras->extensionDictionary)) {
    m_out.raw(102, "{ACAD_XDICTIONARY");
    m_out.handle(360, m_extras->extensionDictionary);
    m_out.raw(102, "}");
  }
  std::vector<AcDbObjectId> reactors;
  auto addReactor = [&](AcDbObjectId r) {
    // A reactor that the file will not hold would be a dangling handle, and one object may come
    // from several sources, so both cases are filtered. Order of arrival is kept.
    if (isWritten(r) && std::find(reactors.begin(), reactors.end(), r) == reactors.end())
      reactors.push_back(r);
  };
  if (AcDbDictionary::cast(dbinternal::peek(owner)) != nullptr)
    addReactor(owner);
  if (m_extras != nullptr)
    for (AcDbObjectId r : m_extras->reactors)
      addReactor(r);
  for (AcDbObjectId r : moreReactors)
    addReactor(r);
  if (!reactors.empty()) {
    m_out.raw(102, "{ACAD_REACTORS");
    for (AcDbObjectId r : reactors)
      m_out.handle(330, r);
    m_out.raw(102, "}");
  }
  if (m_extras != nullptr)
    kept(m_extras->appData);
  m_out.handle(330, owner);
}

void Saver::entityHead(std::string_view type, const AcDbEntity& entity)
{
  head(type, entity.objectId(), entity.ownerId());
  subclass("AcDbEntity");
  AcDbObjectId owner = entity.ownerId();
  // The prefix test also takes in further layouts such as *Paper_Space0. Code 67 is written for
  // paper space only, as model space is the default.
  if (auto* block = dbinternal::peekAs<AcDbSymbolTableRecord>(owner);
      block != nullptr && std::wstring_view(block->name()).size() >= 12 &&
      std::wstring_view(block->name()).substr(0, 12) == L"*Paper_Space")
    m_out.integer(67, 1);
  std::wstring layer = recordName(entity.layerId());
  m_out.string(8, layer.empty() ? std::wstring(L"0") : layer);
  auto* linetype = dbinternal::peekAs<AcDbLinetypeTableRecord>(entity.linetypeId());
  // Values equal to ByLayer are left out here and below, since a reader assumes them when the tag
  // is absent.
  if (linetype != nullptr && !dbinternal::sameName(linetype->name(), L"ByLayer"))
    m_out.string(6, std::wstring_view(linetype->name()));
  AcCmColor color = entity.color();
  if (!color.isByLayer())
    m_out.integer(62, color.colorIndex());
  if (color.isByColor())
    m_out.integer(420, trueColorValue(color));
  if (entity.lineWeight() != AcDb::kLnWtByLayer)
    m_out.integer(370, entity.lineWeight());
  keptOf("AcDbEntity");
}

void Saver::subclass(std::string_view name)
{
  m_out.raw(100, name);
  // Only the view is stored, so the name must live until tail(). A name noted here is skipped
  // there: its kept data comes out only if the writer also calls keptOf().
  m_subclassesDone.push_back(name);
}

void Saver::keptOf(std::string_view name)
{
  if (m_extras == nullptr || std::find(m_keptDone.begin(), m_keptDone.end(), name) != m_keptDone.end())
    return;
  m_keptDone.push_back(name);
  const dbinternal::KeptTags& own = m_extras->own;
  // The kept tags are one flat list in which each code 100 opens a part. With parts A, B, A,
  // asking for A writes both of its parts and passes over B.
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (own.code(i) != 100 || own.value(i) != name)
      continue;
    std::size_t end = i + 1;
    while (end < own.size() && own.code(end) != 100)
      ++end;
    kept(own, i + 1, end);
    i = end - 1;
  }
}

void Saver::tail()
{
  if (m_extras == nullptr)
    return;
  const dbinternal::KeptTags& own = m_extras->own;
  std::string_view last;  // the marker written last: parts of one subclass that now meet join
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (own.code(i) != 100)
      continue;
    std::string_view name = own.value(i);
    std::size_t end = i + 1;
    while (end < own.size() && own.code(end) != 100)
      ++end;
    if (std::find(m_subclassesDone.begin(), m_subclassesDone.end(), name) == m_subclassesDone.end()) {
      if (name != last)
        m_out.string(100, name);
      last = name;
      kept(own, i + 1, end);
    }
    i = end - 1;
  }
  kept(m_extras->xdata);
  // The object is closed: until the next head(), keptOf() and tail() do nothing.
  m_extras = nullptr;
}

void Saver::kept(const dbinternal::KeptTags& tags) { kept(tags, 0, tags.size()); }

void Saver::kept(const dbinternal::KeptTags& tags, std::size_t from, std::size_t to)
{
  // References are written from the object they point to, strings are encoded where needed, and
  // other values go back exactly as they were read.
  for (std::size_t i = from; i < to; ++i) {
    if (tags.isReference(i))
      m_out.handle(tags.code(i), tags.reference(i));
    else if (isStringCode(tags.code(i)))
      m_out.string(tags.code(i), tags.value(i));
    else
      m_out.raw(tags.code(i), tags.value(i));
  }
}

std::wstring Saver::recordName(AcDbObjectId id) const
{
  auto* record = dbinternal::peekAs<AcDbSymbolTableRecord>(id);
  return record ? std::wstring(record->name()) : std::wstring();
}

}  // namespace dxf
