// LIST: the properties of a picked entity.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbRay.h"
#include "db/entity/AcDbSolid.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/Editor.h"
#include "ed/EntityPick.h"
#include "ed/aced.h"
#include "host/HostSession.h"
#include "rx/wformat.h"

namespace {

// Prints entity properties as aligned text lines on the command line, opening everything for read
// only. LIST gets one entity from a pick, while PROPERTIES walks the current space and collects
// the tables with selected cells. Both end in listEntity, which prints what all entities share and
// passes the still open entity to listDetails for the lines of its own kind. The small helpers
// turn coordinates, angles, colours, weights and record ids into text, so every listing uses the
// same formats.
void line(const std::wstring& text) { Editor::instance().print(L"\n" + text); }

std::wstring point(const AcGePoint3d& p) { return formatWide(L"X=%10.4f  Y=%10.4f  Z=%10.4f", p.x, p.y, p.z); }

// Labels are right-aligned in 24 columns, so the values of a listing start in the same column.
void value(const wchar_t* label, const std::wstring& text) { line(formatWide(L"%24s %s", label, text.c_str())); }

std::wstring number(double v) { return formatWide(L"%.4f", v); }

// Entities keep angles in radians; pi/2 prints as 90.0000.
std::wstring degrees(double radians) { return formatWide(L"%.4f", radians * 180 / std::numbers::pi); }

std::wstring colorText(const AcCmColor& color)
{
  // The two inherited settings are tested first, as they would otherwise print as plain colour
  // numbers.
  if (color.isByLayer())
    return L"BYLAYER";
  if (color.isByBlock())
    return L"BYBLOCK";
  return std::to_wstring(color.colorIndex());
}

std::wstring weightText(AcDb::LineWeight weight)
{
  switch (weight) {
  case AcDb::kLnWtByLayer: return L"BYLAYER";
  case AcDb::kLnWtByBlock: return L"BYBLOCK";
  case AcDb::kLnWtByLwDefault: return L"DEFAULT";
  // The remaining enumerators are hundredths of a millimetre: 25 prints as "0.25 mm". The special
  // values above are not widths and must not reach this division.
  default: return formatWide(L"%.2f mm", static_cast<int>(weight) / 100.0);
  }
}

// T is the class the id is opened as. An id that does not open as T gives an empty string. The
// name is copied into the result before the record closes.
template <typename T>
std::wstring recordName(AcDbObjectId id)
{
  AcDbObjectPointer<T> record(id, AcDb::kForRead);
  return record ? std::wstring(record->name()) : std::wstring();
}

std::wstring spaceName(AcDbObjectId block)
{
  std::wstring name = recordName<AcDbBlockTableRecord>(block);
  if (name == L"*Model_Space")
    return L"Model space";
  // Only the start of the name is compared, because further layouts add a number: *Paper_Space0 is
  // paper space too. Any other owner is a block definition, so door gives "Block door".
  return name.rfind(L"*Paper_Space", 0) == 0 ? L"Paper space" : L"Block " + name;
}

void listText(const AcDbText& text)
{
  // Only the name is wanted, so the style is opened through the base class of symbol table
  // records.
  value(L"Style =", recordName<AcDbSymbolTableRecord>(text.textStyle()));
  value(L"start point,", point(text.position()));
  value(L"height", number(text.height()));
  value(L"text", text.textStringConst());
  value(L"rotation angle", degrees(text.rotation()));
}

// The order of the casts matters, because a cast to a base class also succeeds for a derived one.
// AcDbTable comes before AcDbBlockReference and AcDbAttributeDefinition before AcDbText; the other
// way round, a table would list as a block and a definition would lose its tag and prompt. An
// entity of a kind not handled here prints just the common lines.
void listDetails(AcDbEntity* entity)
{
  if (auto* table = AcDbTable::cast(entity)) {
    AcDbObjectPointer<AcDbTableStyle> style(table->GetTableStyle(), AcDb::kForRead);
    value(L"Table style:", style ? style->name() : L"");
    value(L"insertion point,", point(table->position()));
    value(L"rows", std::to_wstring(table->GetRowCount()));
    value(L"columns", std::to_wstring(table->GetColumnCount()));
    value(L"width", number(table->width()));
    value(L"height", number(table->height()));
    value(L"merged regions", std::to_wstring(table->mergedRanges().size()));
  } else if (auto* ref = AcDbBlockReference::cast(entity)) {
    value(L"Block Name:", recordName<AcDbBlockTableRecord>(ref->blockTableRecord()));
    value(L"at point,", point(ref->position()));
    AcGeScale3d s = ref->scaleFactors();
    value(L"X scale factor:", number(s.sx));
    value(L"Y scale factor:", number(s.sy));
    value(L"rotation angle:", degrees(ref->rotation()));
    // An attribute that cannot be opened is left out of the listing.
    for (const AcDbObjectId& id : ref->attributeIds())
      if (AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForRead); attribute)
        value(L"Attribute", formatWide(L"%s = %s", attribute->tagConst(), attribute->textStringConst()));
  } else if (auto* def = AcDbAttributeDefinition::cast(entity)) {
    value(L"Tag:", def->tagConst());
    value(L"Prompt:", def->promptConst());
    value(L"Default:", def->textStringConst());
    value(L"Constant:", def->isConstant() ? L"yes" : L"no");
    listText(*def);
  } else if (auto* text = AcDbText::cast(entity)) {
    listText(*text);
  } else if (auto* mtext = AcDbMText::cast(entity)) {
    value(L"Location:", point(mtext->location()));
    value(L"Text height:", number(mtext->textHeight()));
    value(L"Width:", number(mtext->width()));
    // Shown as the number of the enumerator, not as a name.
    value(L"Attachment:", std::to_wstring(static_cast<int>(mtext->attachment())));
    value(L"Contents:", mtext->contentsConst());
  } else if (auto* l = AcDbLine::cast(entity)) {
    value(L"from point,", point(l->startPoint()));
    value(L"to point,", point(l->endPoint()));
    // Computed from the end points: (0,0,0) to (3,4,0) gives 5.0000.
    value(L"Length =", number(l->startPoint().distanceTo(l->endPoint())));
  } else if (auto* circle = AcDbCircle::cast(entity)) {
    value(L"center point,", point(circle->center()));
    value(L"radius", number(circle->radius()));
  } else if (auto* ray = AcDbRay::cast(entity)) {
    value(L"base point,", point(ray->basePoint()));
    // Adding the direction to the origin only turns the vector into a point that can be printed.
    // The three numbers are its components, not a place in the drawing.
    value(L"direction,", point(AcGePoint3d::kOrigin + ray->unitDir()));
  } else if (auto* poly = AcDb2dPolyline::cast(entity)) {
    value(poly->isClosed() ? L"Closed" : L"Open", formatWide(L"%d vertices", poly->numVerts()));
    for (int i = 0; i < poly->numVerts(); ++i)
      value(L"at point", point(poly->vertexAt(i).position));
  } else if (auto* solid = AcDbSolid::cast(entity)) {
    // A solid has four corners; a triangular one holds the same point twice.
    for (int i = 0; i < 4; ++i) {
      AcGePoint3d p;
      solid->getPointAt(i, p);
      value(L"point,", point(p));
    }
  }
}

void listEntity(const AcDbObjectId& id)
{
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity)
    return;
  line(formatWide(L"%18s    Layer: \"%s\"", entity->isA()->dxfName(), entity->layerName().c_str()));
  line(formatWide(L"%28s Space: %s", L"", spaceName(entity->blockId()).c_str()));
  line(formatWide(L"%18s Color: %s    Lineweight: %s", L"", colorText(entity->color()).c_str(),
                  weightText(entity->lineWeight()).c_str()));
  line(formatWide(L"%19s Handle = %s", L"", id.handle().toString().c_str()));
  listDetails(entity.object());
}

void commandList()
{
  ads_name name;
  ads_point picked;
  int rc = acedEntSel(L"\nSelect object: ", name, picked);
  // Cancelling is not an error, so it ends without the message below.
  if (rc == RTCAN)
    return;
  AcDbObjectId id;
  // The name is converted only after a successful pick, since otherwise acedEntSel has given none
  // to convert.
  if (rc != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) {
    Editor::instance().commandFailed(L"No object found at that point.");
    return;
  }
  listEntity(id);
}

// The editor's properties of the selection: here, the listing of the tables of the current space
// whose cells are selected, with the selected range.
void commandProperties()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) {
    Editor::instance().commandFailed(L"No drawing is open.");
    return;
  }
  AcDbObjectPointer<AcDbBlockTableRecord> space(currentSpaceId(db), AcDb::kForRead);
  AcDbBlockTableRecordIterator* it = nullptr;
  if (!space || space->newIterator(it) != Acad::eOk)
    return;
  // The ids are gathered first and listed after the iterator and the space are released, because
  // listEntity opens the owning block record again.
  std::vector<AcDbObjectId> tables;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
    int rowMin = 0, rowMax = 0, colMin = 0, colMax = 0;
    // The status alone decides: eOk marks a table with selected cells. Entities of other classes
    // do not open as AcDbTable and drop out here.
    if (table && table->GetSelectedRange(rowMin, rowMax, colMin, colMax) == Acad::eOk)
      tables.push_back(id);
  }
  // newIterator hands the iterator to the caller, who must delete it.
  delete it;
  space.close();
  if (tables.empty())
    line(L"Nothing is selected.");
  for (const AcDbObjectId& id : tables)
    listEntity(id);
}

}  // namespace

void registerListCommand()
{
  Editor::instance().addBuiltin(L"LIST", commandList);
  Editor::instance().addBuiltin(L"PROPERTIES", commandProperties);
}
