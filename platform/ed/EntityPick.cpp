/*
 * Turns a picked point into an entity of the current space. CTAB names the layout, currentSpaceId
 * finds its block through layoutSpaces, and entityAtPoint searches that block with a tolerance
 * measured in pixels. acedEntSel chains these steps after a point prompt, and the selection code
 * uses the same functions for its own picks. The pixel size comes from a callback shared by all
 * calls; until one is set, it is estimated from the extents of the space.
 */
#include "ed/EntityPick.h"

#include <algorithm>
#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/dbopen.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbLayout.h"
#include "db/entity/AcDbEntity.h"
#include "db/friend/DatabaseInside.h"
#include "db/symtab/AcDbBlockTable.h"
#include "ed/SystemVariables.h"
#include "ed/aced.h"

namespace {
std::function<double(AcDbObjectId)> g_pickPixelSize;
}

void setPickPixelSize(std::function<double(AcDbObjectId space)> pixelSize) { g_pickPixelSize = std::move(pixelSize); }

std::wstring currentLayoutName()
{
  SystemVariables::Value value;
  if (SystemVariables::instance().get(L"CTAB", value))
    if (const auto* text = std::get_if<std::wstring>(&value))
      return *text;
  return L"Model";
}

std::vector<LayoutSpace> layoutSpaces(AcDbDatabase* db)
{
  std::vector<LayoutSpace> spaces;
  if (db == nullptr)
    return spaces;
  if (AcDbObjectId model = db->modelSpaceId(); !model.isNull())
    spaces.push_back({L"Model", model});
  std::vector<std::pair<int, LayoutSpace>> papers;
  if (auto* layouts = dbinternal::peekAs<AcDbDictionary>(db->layoutDictionaryId()))
    for (const auto& [name, id] : layouts->entries()) {
      auto* layout = dbinternal::peekAs<AcDbLayout>(id);
      // Model space has a layout of its own in the dictionary and is already listed. A layout
      // whose block cannot be found is dropped too, because selectAll goes straight to the block
      // of each space it gets.
      if (layout == nullptr || layout->isErased() || layout->getBlockTableRecordId() == db->modelSpaceId() ||
          dbinternal::peek(layout->getBlockTableRecordId()) == nullptr)
        continue;
      papers.push_back({layout->getTabOrder(), {name, layout->getBlockTableRecordId()}});
    }
  // Stable, so layouts with equal tab orders stay in dictionary order.
  std::stable_sort(papers.begin(), papers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& paper : papers)
    spaces.push_back(paper.second);
  // When the dictionary yields no paper layout, paper space is still listed, under a made-up
  // layout name.
  if (spaces.size() == 1 && !db->paperSpaceId().isNull())
    spaces.push_back({L"Layout1", db->paperSpaceId()});
  return spaces;
}

AcDbObjectId currentSpaceId(AcDbDatabase* db)
{
  if (db == nullptr)
    return AcDbObjectId::kNull;
  std::wstring layout = currentLayoutName();
  if (dbinternal::sameName(layout, L"Model"))
    return db->modelSpaceId();
  for (const LayoutSpace& space : layoutSpaces(db))
    if (dbinternal::sameName(space.layout, layout))
      return space.block;
  return db->paperSpaceId();
}

AcDbObjectId entityAtPoint(AcDbDatabase* db, AcDbObjectId space, const AcGePoint3d& point)
{
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(space);
  if (db == nullptr || block == nullptr)
    return AcDbObjectId::kNull;
  std::vector<AcDbEntity*> entities;
  AcDbExtents all;
  for (const AcDbObjectId& id : block->entityIds()) {
    auto* entity = dbinternal::peekAs<AcDbEntity>(id);
    if (entity == nullptr || entity->isErased())
      continue;
    entities.push_back(entity);
    AcDbExtents extents;
    if (entity->getGeomExtents(extents) == Acad::eOk)
      all.addExt(extents);
  }
  SystemVariables::Value pickbox;
  double pixels = 3;
  if (SystemVariables::instance().get(L"PICKBOX", pickbox))
    if (const short* s = std::get_if<short>(&pickbox))
      pixels = *s;
  double pixel = g_pickPixelSize ? g_pickPixelSize(space) : 0;
  // Written as a negation so that NaN fails the test as well as zero and negative sizes.
  if (!(pixel > 0) || !std::isfinite(pixel)) {
    double size = all.isEmpty() ? 0
                                : std::max(all.maxPoint().x - all.minPoint().x, all.maxPoint().y - all.minPoint().y);
    // For a space 200 by 100 units a pixel is 0.2 units, so a PICKBOX of 3 gives an aperture of
    // 0.6.
    pixel = size / 1000;
  }
  // The floor keeps the aperture above zero when PICKBOX is 0 or the space has no extents.
  double aperture = std::max(pixels * pixel, 1e-6);
  // Backwards, so that of several hits the entity latest in the block wins.
  for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
    AcDbEntity* entity = *it;
    std::vector<ge::CurvePiece> pieces;
    if (entity->getCurvePieces(pieces, false)) {
      AcGePoint3d closest;
      if (ge::closestPoint(pieces, point, closest) && closest.distanceTo(point) <= aperture)
        return entity->objectId();
      // A curve that misses is not tried by its extents: a click in the middle of a large circle
      // must not pick the circle.
      continue;
    }
    AcDbExtents extents;
    if (entity->getGeomExtents(extents) == Acad::eOk && extents.contains(point, aperture))
      return entity->objectId();
  }
  return AcDbObjectId::kNull;
}

// The point is written for RTNORM alone; after other results it keeps what the caller had in it.
int pickPoint(const ACHAR* prompt, AcGePoint3d& point)
{
  ads_point p = {0, 0, 0};
  int rc = acedGetPoint(nullptr, prompt, p);
  if (rc == RTNORM)
    point.set(p[0], p[1], p[2]);
  return rc;
}

// Enter and a pick that hits nothing both give RTERROR, with the entity name left clear; only
// cancelling gives RTCAN. After a miss, point already holds the picked position.
int acedEntSel(const ACHAR* prompt, ads_name entity, ads_point point)
{
  if (entity == nullptr || point == nullptr)
    return RTERROR;
  ads_name_clear(entity);
  AcGePoint3d picked;
  int rc = pickPoint(prompt ? prompt : L"\nSelect object: ", picked);
  if (rc == RTCAN)
    return RTCAN;
  if (rc != RTNORM)
    return RTERROR;
  point[0] = picked.x;
  point[1] = picked.y;
  point[2] = picked.z;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id = entityAtPoint(db, currentSpaceId(db), picked);
  if (id.isNull() || acdbGetAdsName(entity, id) != Acad::eOk)
    return RTERROR;
  return RTNORM;
}
