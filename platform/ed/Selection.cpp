/*
 * Builds selection sets, either from every space of the drawing or from the person's picks, and
 * keeps them in one table until they are freed. The caller holds only a name made of a serial
 * number and a tag, which find resolves for the length, name and free calls. The filter is read
 * into conditions before anything is searched or prompted for, and each entity must pass them
 * before it joins a set. Every set made takes up one of a limited number of places until
 * acedSSFree is called.
 */
#include <algorithm>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/dbopen.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/friend/DatabaseInside.h"
#include "db/symtab/AcDbBlockTable.h"
#include "ed/EditorTestApi.h"
#include "ed/EntityPick.h"
#include "ed/Wildcard.h"
#include "ed/acedSelection.h"

namespace {

constexpr std::int64_t kSetTag = 0x53534554;  // marks the second word of a selection-set name

struct Entry {
  std::int64_t name[2];
};

// Allocated once and never destroyed, so sets can still be freed during static destruction.
std::map<std::int64_t, std::vector<Entry>>& sets()
{
  static auto* live = new std::map<std::int64_t, std::vector<Entry>>;
  return *live;
}

// Serials only go up, so the name of a freed set does not come to mean a newer one.
std::int64_t g_nextSet = 1;

// Null for a name that is null, lacks the tag or belongs to a freed set. The pointer holds until
// that set is erased.
std::vector<Entry>* find(const ads_name ss)
{
  if (ss == nullptr || ss[1] != kSetTag)
    return nullptr;
  auto it = sets().find(ss[0]);
  return it == sets().end() ? nullptr : &it->second;
}

// ---- Filters --------------------------------------------------------------------------------

struct Condition {
  int code;
  std::wstring text;
  short number = 0;
};

// A code outside those handled here, or a null string, fails the whole filter, so that a condition
// is never silently ignored and too much selected.
bool readFilter(const resbuf* filter, std::vector<Condition>& conditions)
{
  for (const resbuf* rb = filter; rb != nullptr; rb = rb->rbnext) {
    int code = rb->restype == RTDXF0 ? 0 : rb->restype;
    switch (code) {
    case 0:
    case 2:
    case 8:
    case 410:
      if (rb->resval.rstring == nullptr)
        return false;
      conditions.push_back({code, rb->resval.rstring});
      break;
    case 62: conditions.push_back({code, L"", rb->resval.rint}); break;
    default: return false;
    }
  }
  return true;
}

// Empty for an entity that is not a block reference. A name pattern of "*" matches the empty name
// too, so it does not by itself limit a filter to block references.
std::wstring blockNameOf(const AcDbEntity* entity)
{
  auto* ref = AcDbBlockReference::cast(entity);
  auto* block = ref ? dbinternal::peekAs<AcDbBlockTableRecord>(ref->blockTableRecord()) : nullptr;
  return block ? block->name() : L"";
}

// All conditions must hold, so an empty list passes every entity.
bool passes(const std::vector<Condition>& conditions, const AcDbEntity* entity, const std::wstring& layout)
{
  for (const Condition& c : conditions) {
    switch (c.code) {
    case 0:
      if (!wildcardMatch(c.text, entity->isA()->dxfName()))
        return false;
      break;
    case 2:
      if (!wildcardMatch(c.text, blockNameOf(entity)))
        return false;
      break;
    case 8:
      if (!wildcardMatch(c.text, entity->layerName()))
        return false;
      break;
    case 62:
      if (entity->colorIndex() != c.number)
        return false;
      break;
    case 410:
      if (!wildcardMatch(c.text, layout))
        return false;
      break;
    default: return false;
    }
  }
  return true;
}

// Nothing found is an error rather than an empty set: no serial is used, and the name stays as
// acedSSGet cleared it.
int newSet(std::vector<Entry> entries, ads_name selectionSet)
{
  if (entries.empty())
    return RTERROR;
  std::int64_t serial = g_nextSet++;
  sets()[serial] = std::move(entries);
  selectionSet[0] = serial;
  selectionSet[1] = kSetTag;
  return RTNORM;
}

void add(std::vector<Entry>& entries, AcDbObjectId id)
{
  Entry e{};
  if (acdbGetAdsName(e.name, id) == Acad::eOk)
    entries.push_back(e);
}

int selectAll(const resbuf* filter, ads_name selectionSet)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  std::vector<Condition> conditions;
  if (db == nullptr || !readFilter(filter, conditions))
    return RTERROR;
  std::vector<Entry> entries;
  // Entities come out space by space, model space first, and a 410 condition is matched against
  // the name of the space being read.
  for (const LayoutSpace& space : layoutSpaces(db)) {
    auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(space.block);
    for (const AcDbObjectId& id : block->entityIds()) {
      auto* entity = dbinternal::peekAs<AcDbEntity>(id);
      if (entity != nullptr && !entity->isErased() && passes(conditions, entity, space.layout))
        add(entries, id);
    }
  }
  return newSet(std::move(entries), selectionSet);
}

int selectByPicks(const resbuf* filter, ads_name selectionSet)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  std::vector<Condition> conditions;
  if (db == nullptr || !readFilter(filter, conditions))
    return RTERROR;
  std::vector<Entry> entries;
  std::vector<AcDbObjectId> chosen;
  // Cancelling discards everything picked so far, while Enter or a failed prompt ends the loop and
  // keeps it. A miss, a filtered entity or a repeated pick just prompts again.
  for (;;) {
    AcGePoint3d point;
    int rc = pickPoint(L"\nSelect objects: ", point);
    if (rc == RTCAN)
      return RTCAN;
    if (rc != RTNORM)
      break;
    AcDbObjectId id = entityAtPoint(db, currentSpaceId(db), point);
    auto* entity = dbinternal::peekAs<AcDbEntity>(id);
    if (entity == nullptr || !passes(conditions, entity, currentLayoutName()) ||
        std::find(chosen.begin(), chosen.end(), id) != chosen.end())
      continue;
    chosen.push_back(id);
    add(entries, id);
  }
  return newSet(std::move(entries), selectionSet);
}

}  // namespace

int acedSSGet(const ACHAR* mode, const void*, const void*, const resbuf* filter, ads_name selectionSet)
{
  if (selectionSet == nullptr)
    return RTERROR;
  ads_name_clear(selectionSet);
  // Checked before any prompt, so the person is not asked to pick objects for a set that has no
  // place.
  if (static_cast<int>(sets().size()) >= kMaxSelectionSets)
    return RTERROR;
  // A null mode means picking on screen; X, in either case and with or without the underscore,
  // searches the whole drawing. Other modes are refused.
  if (mode == nullptr)
    return selectByPicks(filter, selectionSet);
  std::wstring m = dbinternal::upperName(mode);
  if (m == L"X" || m == L"_X")
    return selectAll(filter, selectionSet);
  return RTERROR;
}

int acedSSLength(const ads_name selectionSet, Adesk::Int32* length)
{
  const std::vector<Entry>* entries = find(selectionSet);
  if (entries == nullptr || length == nullptr)
    return RTERROR;
  *length = static_cast<Adesk::Int32>(entries->size());
  return RTNORM;
}

// The index counts from 0, so a set of 3 entities accepts 0 to 2.
int acedSSName(const ads_name selectionSet, Adesk::Int32 index, ads_name entity)
{
  const std::vector<Entry>* entries = find(selectionSet);
  if (entries == nullptr || entity == nullptr || index < 0 || index >= static_cast<Adesk::Int32>(entries->size()))
    return RTERROR;
  ads_name_set((*entries)[static_cast<std::size_t>(index)].name, entity);
  return RTNORM;
}

// The caller's name is not cleared, but freeing it a second time finds no set and gives RTERROR.
int acedSSFree(const ads_name selectionSet)
{
  if (find(selectionSet) == nullptr)
    return RTERROR;
  sets().erase(selectionSet[0]);
  return RTNORM;
}

int acedSSLiveCount() { return static_cast<int>(sets().size()); }
