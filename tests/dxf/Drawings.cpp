/*
 * Builds one drawing with many kinds of records, entities and cell overrides, and turns drawings
 * into text that tests can compare. The RichDrawing constructor works from the bottom up:
 * linetype, layer and styles first, then the block, then the entities and the table that refer to
 * them by id. describeBlock writes a line for each living entity and hands tables on to
 * describeTable. The text names objects instead of printing ids or handles, so the same content in
 * two databases reads the same.
 */
#include "Drawings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "db/AcDbObjectPointer.h"
#include "db/DatabaseTestApi.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/dxf/DxfText.h"
#include "db/entity/AcDb2dPolyline.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbCircle.h"
#include "db/entity/AcDbLine.h"
#include "db/entity/AcDbMText.h"
#include "db/entity/AcDbRay.h"
#include "db/entity/AcDbSolid.h"
#include "db/foreign/AcDbForeignEntity.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "db/table/AcDbTable.h"

namespace {

AcCmColor indexColor(int index)
{
  AcCmColor color;
  color.setColorIndex(static_cast<std::uint16_t>(index));
  return color;
}

// Adds a new record to its symbol table and closes it. The table owns the record from then on, so
// callers set all its properties first and keep only the returned id.
template <typename Table, typename Record>
AcDbObjectId addRecord(AcDbDatabase& db, AcDbObjectId tableId, Record* record)
{
  AcDbObjectPointer<Table> table(tableId, AcDb::kForWrite);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Acad::eOk);
  record->close();
  return id;
}

// Puts a new entity into a block and closes it. The block owns the entity afterwards, so its
// properties must be set before the call; whoever needs it again opens it by the returned id.
AcDbObjectId append(AcDbObjectId space, AcDbEntity* entity)
{
  AcDbObjectPointer<AcDbBlockTableRecord> block(space, AcDb::kForWrite);
  AcDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  return id;
}

// Twelve significant digits hide differences in the last bits but keep small values:
// 0.5235987755982988 gives "0.523598775598" and 1e-9 gives "1e-09".
std::string num(double value)
{
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.12g", value);
  return buffer;
}

std::string point(const AcGePoint3d& p) { return "(" + num(p.x) + "," + num(p.y) + "," + num(p.z) + ")"; }
std::string vec(const AcGeVector3d& v) { return "(" + num(v.x) + "," + num(v.y) + "," + num(v.z) + ")"; }

// Tries the kinds of object one after another. "-" stands for a null id and "?" for an object of
// another kind, so a lost reference reads differently from an unexpected one.
std::string nameOf(AcDbObjectId id)
{
  if (auto* record = dbtest::peekAs<AcDbSymbolTableRecord>(id))
    return toUtf8(record->name());
  if (auto* style = dbtest::peekAs<AcDbTableStyle>(id))
    return toUtf8(style->name());
  if (auto* definition = dbtest::peekAs<AcDbAttributeDefinition>(id))
    return toUtf8(definition->tagConst());
  return id.isNull() ? "-" : "?";
}

// The two inherited colors are asked for first, so they never show as a number. An RGB color of
// 10, 200, 30 reads "rgb10/200/30", color index 3 reads "aci3".
std::string color(const AcCmColor& c)
{
  if (c.isByLayer())
    return "bylayer";
  if (c.isByBlock())
    return "byblock";
  if (c.isByColor())
    return "rgb" + std::to_string(c.red()) + "/" + std::to_string(c.green()) + "/" + std::to_string(c.blue());
  return "aci" + std::to_string(c.colorIndex());
}

std::string valueText(const CellValue& value)
{
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // The types are compared exactly, so a bool is not taken for an integer. What is left over
        // goes to nameOf, so a new alternative in CellValue that is no object id needs a branch of
        // its own here.
        if constexpr (std::is_same_v<T, std::int32_t>)
          return std::to_string(v);
        else if constexpr (std::is_same_v<T, double>)
          return num(v);
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, AcCmColor>)
          return color(v);
        else
          return nameOf(v);
      },
      value);
}

}  // namespace

// The block's name holds a line break, a control character and a letter outside ASCII, so whatever
// writes it to a line-based file has to encode all three.
RichDrawing::RichDrawing() : db(std::make_unique<AcDbDatabase>()), blockName(L"Part\nNo\x01 \u00e9")
{
  AcDbDatabase& d = *db;
  // The linetype comes first because the layer below and the line in model space both refer to its
  // id.
  auto* dashed = new AcDbLinetypeTableRecord;
  dashed->setName(L"Dashed");
  dashed->setComments(L"__ __ __");
  dashed->setPatternLength(0.75);
  AcDbObjectId dashedId = addRecord<AcDbLinetypeTable>(d, d.linetypeTableId(), dashed);
  auto* walls = new AcDbLayerTableRecord;
  walls->setName(L"Walls");
  walls->setColor(indexColor(3));
  walls->setLineWeight(AcDb::kLnWt035);
  walls->setLinetypeObjectId(dashedId);
  walls->setIsLocked(true);
  AcDbObjectId wallsId = addRecord<AcDbLayerTable>(d, d.layerTableId(), walls);
  // Used in three places: the header row of the table style, the text entity and one table cell.
  auto* narrow = new AcDbTextStyleTableRecord;
  narrow->setName(L"Narrow");
  narrow->setXScale(0.8);
  narrow->setObliquingAngle(0.2);
  narrow->setFileName(L"romans.shx");
  AcDbObjectId narrowId = addRecord<AcDbTextStyleTable>(d, d.textStyleTableId(), narrow);

  AcDbObjectId styleId;
  {
    // A raw pointer opened for write, so it must be closed by hand at the end of this block, after
    // the style.
    AcDbDictionary* styles = nullptr;
    EXPECT_EQ(d.getTableStyleDictionary(styles, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbTableStyle;
    style->setDescription(L"Grivet's own");
    style->setHorzCellMargin(0.1);
    style->setVertCellMargin(0.12);
    // Most settings go to a single row type, so a value that ends up with the wrong row type shows
    // in a comparison.
    style->setTextHeight(0.3, AcDb::kTitleRow);
    style->setTextStyle(narrowId, AcDb::kHeaderRow);
    style->setAlignment(8, AcDb::kDataRow);
    style->setColor(indexColor(5), AcDb::kTitleRow);
    style->setBackgroundColor(indexColor(9), AcDb::kHeaderRow);
    // Goes with the background color above: the fill has to be switched on for the color to count.
    style->setBackgroundColorNone(false, AcDb::kHeaderRow);
    style->setGridLineWeight(AcDb::kLnWt050, AcDb::kHorzTop | AcDb::kHorzBottom, AcDb::kTitleRow);
    style->setGridVisibility(false, AcDb::kVertInside, AcDb::kHeaderRow);
    style->setGridColor(indexColor(30), AcDb::kHorzInside, AcDbTableStyle::kAllRows);
    EXPECT_EQ(styles->setAt(L"Grivet", style, styleId), Acad::eOk);
    style->close();
    styles->close();
  }

  // A block with attributes, named with a line break and a control character.
  AcDbObjectId blockId, tag1, tag2;
  {
    // The scope ends the write access to the block table before the rest of the drawing is built.
    AcDbObjectPointer<AcDbBlockTable> blocks(d.blockTableId(), AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    EXPECT_EQ(block->setName(blockName.c_str()), Acad::eOk);
    block->setOrigin(AcGePoint3d(1, 2, 0));
    block->setComments(L"a block\nwith comments");
    EXPECT_EQ(blocks->add(blockId, block), Acad::eOk);
    auto* circle = new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 1);
    block->appendAcDbEntity(circle);
    circle->close();
    auto* first = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"one", L"TAG1", L"First value");
    auto* second = new AcDbAttributeDefinition(AcGePoint3d(0, -1, 0), L"two", L"TAG2", L"");
    second->setInvisible(true);
    // The constant definition gets no attribute in the block reference below, which makes them for
    // the first two only.
    auto* constant = new AcDbAttributeDefinition(AcGePoint3d(0, -2, 0), L"fixed", L"FIXED", L"");
    constant->setConstant(true);
    for (AcDbAttributeDefinition* definition : {first, second, constant}) {
      block->appendAcDbEntity(definition);
      definition->close();
    }
    tag1 = first->objectId();
    tag2 = second->objectId();
    block->close();
  }

  AcDbObjectId model = d.modelSpaceId();
  // The end point has a tiny z of 1e-9, which num still prints, so a writer that rounds it to zero
  // is noticed.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10.25, -3.5, 1e-9));
  line->setLayer(wallsId);
  line->setColor(indexColor(1));
  line->setLineWeight(AcDb::kLnWt050);
  line->setLinetype(dashedId);
  append(model, line);
  // The normal is tilted out of the drawing plane and not of unit length.
  append(model, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d(0, 1, 1), 2.5));
  auto* ray = new AcDbRay;
  ray->setBasePoint(AcGePoint3d(-1, -1, 0));
  ray->setUnitDir(AcGeVector3d(1, 1, 0));
  append(model, ray);
  append(model, new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0),
                              AcGePoint3d(1, 1, 0)));
  // DXF writes control characters with a caret, so the tab has to become such a pair, while the
  // literal "^J" must not come back as a line break. The rotation is 30 degrees in radians.
  auto* text = new AcDbText(AcGePoint3d(3, 4, 0), L"tab\there ^J caret \u00fc", narrowId, 0.25, 0.5235987755982988);
  // With a justification other than the default, the alignment point places the text, so it is set
  // along with the modes.
  text->setHorizontalMode(AcDb::kTextCenter);
  text->setVerticalMode(AcDb::kTextTop);
  text->setAlignmentPoint(AcGePoint3d(4, 4, 0));
  text->setWidthFactor(0.9);
  text->setOblique(0.1);
  AcCmColor truecolor;
  truecolor.setRGB(10, 200, 30);
  text->setColor(truecolor);
  append(model, text);
  auto* mtext = new AcDbMText;
  mtext->setLocation(AcGePoint3d(20, 20, 0));
  // The text is 322 characters long, 20 before the run of x, 300 in it and 2 after. DXF splits
  // such contents into pieces of 250, so this one needs more than one. It also has both the
  // paragraph code \P and a real line break.
  mtext->setContents((L"first\\Psecond\nthird " + std::wstring(300, L'x') + L" \u4e2d").c_str());
  mtext->setTextHeight(0.4);
  mtext->setWidth(12);
  mtext->setAttachment(AcDb::kMiddleCenter);
  mtext->setRotation(0.25);
  append(model, mtext);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(5, 0, 0));
  points.append(AcGePoint3d(5, 5, 0));
  // A bulge is the tangent of a quarter of the arc's angle, negative for clockwise: 0.5 is an arc
  // of about 106 degrees, -0.25 one of about 56 degrees the other way. The third belongs to the
  // closing segment, which exists because the polyline is closed.
  AcGeDoubleArray bulges;
  bulges.append(0.5);
  bulges.append(0);
  bulges.append(-0.25);
  auto* polyline = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.5, true, 0.1, 0.2, &bulges);
  // Vertex 1 departs from the default widths 0.1 and 0.2 given above, so widths have to be kept
  // for each vertex.
  polyline->setWidthsAt(1, 0.3, 0.4);
  append(model, polyline);
  // An attribute definition that lies in model space itself and belongs to no block.
  auto* loose = new AcDbAttributeDefinition(AcGePoint3d(-5, 0, 0), L"default", L"LOOSE", L"Loose one");
  append(model, loose);

  // The append helper is not used here, because it would close the reference before its attributes
  // are added. Scale and rotation come first, since blockTransform below is computed from them.
  auto* ref = new AcDbBlockReference(AcGePoint3d(30, 0, 0), blockId);
  ref->setScaleFactors(AcGeScale3d(2, 2, 2));
  ref->setRotation(0.75);
  {
    // The inner scope closes model space again before append opens it for write to add the table.
    AcDbObjectPointer<AcDbBlockTableRecord> space(model, AcDb::kForWrite);
    space->appendAcDbEntity(ref);
    for (AcDbObjectId definitionId : {tag1, tag2}) {
      AcDbObjectPointer<AcDbAttributeDefinition> definition(definitionId, AcDb::kForRead);
      auto* attribute = new AcDbAttribute;
      attribute->setAttributeFromBlock(definition.object(), ref->blockTransform());
      // A line break in one value and a caret in the other, the same two characters that the DXF
      // text encoding treats specially.
      attribute->setTextString(definitionId == tag1 ? L"value\nwith a line break" : L"^ caret");
      ref->appendAttribute(attribute);
      attribute->close();
    }
    ref->close();
  }

  auto* t = new AcDbTable;
  t->setSize(4, 3, 1.0, 10);
  t->setPosition(AcGePoint3d(100, 50, 0));
  // The table goes into the drawing empty and is then opened again by its id, because append
  // closes it.
  AcDbObjectId tableId = append(model, t);
  AcDbObjectPointer<AcDbTable> tbl(tableId, AcDb::kForWrite);
  // The style comes first; the calls after it are overrides on top of it.
  tbl->PutTableStyle(styleId);
  tbl->PutRowHeight(0, 1.5);
  tbl->PutColumnWidth(2, 12.5);
  // The ranges are row minimum, row maximum, column minimum, column maximum. This joins row 0
  // across all three columns, the next one rows 2 to 3 in columns 1 to 2. describeTable prints
  // them as "0-0/0-2" and "2-3/1-2", and column 0 below the title stays unmerged for the overrides
  // further down.
  tbl->JoinRange(0, 0, 0, 2);
  tbl->JoinRange(2, 3, 1, 2);
  tbl->PutHorizontalMargin(0.08);
  tbl->PutCellText(0, 0, L"Title with a line\nbreak");
  tbl->PutCellText(1, 1, L"tab\tand ^ caret \u00e9\u4e2d");
  // DXF splits long cell text into pieces of 250 characters, so 600 make two full pieces and one
  // of 100.
  tbl->PutCellText(3, 0, std::wstring(600, L'w').c_str());
  // This block cell has a fixed scale and rotation and its own attribute texts; the one in cell
  // 2,1 fits itself to its merged cell instead.
  tbl->PutCellBlock(1, 2, blockId, false);
  tbl->PutCellBlockScale(1, 2, 0.5);
  tbl->PutCellBlockRotation(1, 2, 0.125);
  tbl->PutCellBlockAttributeText(1, 2, tag1, L"a\nb");
  tbl->PutCellBlockAttributeText(1, 2, tag2, L"^");
  tbl->PutCellBlock(2, 1, blockId, true);
  tbl->PutCellAlignment(1, 0, 5);
  // A cell override of the fill needs both calls: the fill is declared present, then given its
  // color.
  tbl->PutFillCleared(1, 0, false);
  tbl->PutCellFillColor(1, 0, indexColor(1));
  tbl->PutCellTextColor(1, 0, indexColor(2));
  tbl->PutCellTextStyle(1, 0, narrowId);
  tbl->PutCellTextHeight(1, 0, 0.3);
  tbl->PutCellFillColor(3, 0, indexColor(256));
  // Edges are bits, so one call can set several. The color, weight and visibility calls group the
  // four bits differently, so no two edges end up alike: 1 and 2 share a color but not a weight, 2
  // and 4 share a weight but not a color. A reader that swaps two edges is therefore caught.
  tbl->PutEdgeColor(3, 0, 1 | 2, indexColor(4));
  tbl->PutEdgeColor(3, 0, 4, indexColor(0));
  tbl->PutEdgeColor(3, 0, 8, indexColor(140));
  tbl->PutEdgeLineWeight(3, 0, 1, AcDb::kLnWt050);
  tbl->PutEdgeLineWeight(3, 0, 2 | 4, AcDb::kLnWtByLayer);
  tbl->PutEdgeLineWeight(3, 0, 8, AcDb::kLnWt000);
  tbl->PutEdgeVisibility(3, 0, 1 | 8, 1);
  tbl->PutEdgeVisibility(3, 0, 2 | 4, 0);
  tbl->PutCellTextHeight(2, 0, 0.2);
  // The opposite of cell 1,0: here the fill is explicitly cleared, which is an override too and
  // differs from having none.
  tbl->PutFillCleared(2, 0, true);
  table = tableId;
}

// Takes the first table in model space that is not erased, in the order of the block's entities,
// and the null id when there is none.
AcDbObjectId firstTable(const AcDbDatabase& db)
{
  auto* model = dbtest::peekAs<AcDbBlockTableRecord>(db.modelSpaceId());
  for (const AcDbObjectId& id : model ? model->entityIds() : std::vector<AcDbObjectId>{})
    if (auto* table = dbtest::peekAs<AcDbTable>(id); table && !table->isErased())
      return id;
  return AcDbObjectId::kNull;
}

AcDbObjectId blockNamed(const AcDbDatabase& db, const std::wstring& name)
{
  auto* blocks = dbtest::peekAs<AcDbBlockTable>(db.blockTableId());
  AcDbObjectId id;
  if (blocks != nullptr)
    blocks->getAt(name.c_str(), id);
  return id;
}

std::string describeTable(const AcDbDatabase&, AcDbObjectId id)
{
  auto* table = dbtest::peekAs<AcDbTable>(id);
  if (table == nullptr)
    return "no table";
  // Everything goes into the text in a fixed order, so two tables can be compared as strings and a
  // failure shows the differing cell.
  std::ostringstream out;
  out << "table at " << point(table->position()) << " dir " << vec(table->direction()) << " style "
      << nameOf(table->GetTableStyle()) << " margins " << num(table->GetHorizontalMargin()) << "/"
      << num(table->GetVerticalMargin()) << " flags " << table->GetTableOverrides() << "\n";
  out << table->GetRowCount() << " rows:";
  for (int r = 0; r < table->GetRowCount(); ++r)
    out << " " << num(table->GetRowHeight(r));
  out << "\n" << table->GetColumnCount() << " columns:";
  for (int c = 0; c < table->GetColumnCount(); ++c)
    out << " " << num(table->GetColumnWidth(c));
  out << "\nmerged:";
  for (const dbtable::CellRange& range : table->mergedRanges())
    out << " " << range.rowMin << "-" << range.rowMax << "/" << range.colMin << "-" << range.colMax;
  out << "\n";
  // Visits every cell, also those covered by a merge, so content left under a merged range is seen
  // as well.
  for (int r = 0; r < table->GetRowCount(); ++r)
    for (int c = 0; c < table->GetColumnCount(); ++c) {
      out << "[" << r << "," << c << "] kind " << table->GetCellKind(r, c) << " overrides "
          << table->GetCellOverrides(r, c) << " rotation " << num(table->GetCellBlockRotation(r, c));
      if (table->GetCellKind(r, c) == AcDb::kBlockCell) {
        out << " block " << nameOf(table->GetCellBlock(r, c)) << " scale " << num(table->GetCellBlockScale(r, c))
            << " fit " << table->GetCellBlockAutoFit(r, c);
        // Attributes are labeled with the tag of their definition, which nameOf looks up from the
        // id.
        for (const auto& [definition, value] : table->GetCellBlockAttributes(r, c))
          out << " " << nameOf(definition) << "=" << toUtf8(value);
      } else {
        out << " text \"" << toUtf8(table->GetCellText(r, c)) << "\"";
      }
      // A star marks a property that the cell overrides, as "name*=value". An override that
      // happens to equal the inherited value thus still differs from no override.
      for (const CellPropertyInfo& info : kCellProperties)
        out << " " << info.name << (table->isCellPropertyOverridden(r, c, info.property) ? "*" : "") << "="
            << valueText(table->getCellProperty(r, c, info.property));
      out << "\n";
    }
  return out.str();
}

std::string describeBlock(const AcDbDatabase& db, AcDbObjectId blockId)
{
  auto* block = dbtest::peekAs<AcDbBlockTableRecord>(blockId);
  if (block == nullptr)
    return "no block";
  std::ostringstream out;
  out << "block " << toUtf8(block->name()) << " at " << point(block->origin()) << " \""
      << toUtf8(block->comments()) << "\"\n";
  for (const AcDbObjectId& id : block->entityIds()) {
    // Erased entities are left out, so a drawing that still holds them reads like one saved
    // without them.
    auto* e = dbtest::peekAs<AcDbEntity>(id);
    if (e == nullptr || e->isErased())
      continue;
    out << toUtf8(e->isA()->name()) << " layer " << nameOf(e->layerId()) << " ltype " << nameOf(e->linetypeId())
        << " color " << color(e->color()) << " lw " << e->lineWeight();
    // The casts below are separate tests and not a chain, because one entity can pass several: an
    // attribute definition is also a text, so it gets the text part and then its tag, prompt and
    // flags.
    if (auto* line = AcDbLine::cast(e))
      out << " " << point(line->startPoint()) << point(line->endPoint());
    if (auto* circle = AcDbCircle::cast(e))
      out << " " << point(circle->center()) << num(circle->radius()) << vec(circle->normal());
    if (auto* ray = AcDbRay::cast(e))
      out << " " << point(ray->basePoint()) << vec(ray->unitDir());
    if (auto* solid = AcDbSolid::cast(e))
      for (int i = 0; i < 4; ++i) {
        AcGePoint3d p;
        solid->getPointAt(i, p);
        out << point(p);
      }
    if (auto* text = AcDbText::cast(e))
      out << " " << point(text->position()) << point(text->alignmentPoint()) << " h" << num(text->height()) << " r"
          << num(text->rotation()) << " w" << num(text->widthFactor()) << " o" << num(text->oblique()) << " s"
          << nameOf(text->textStyle()) << " m" << text->horizontalMode() << "/" << text->verticalMode() << " \""
          << toUtf8(text->textStringConst()) << "\"";
    if (auto* definition = AcDbAttributeDefinition::cast(e))
      out << " tag " << toUtf8(definition->tagConst()) << " prompt \"" << toUtf8(definition->promptConst())
          << "\" flags " << definition->flags();
    if (auto* mtext = AcDbMText::cast(e))
      out << " " << point(mtext->location()) << " h" << num(mtext->textHeight()) << " w" << num(mtext->width()) << " a"
          << mtext->attachment() << " r" << num(mtext->rotation()) << " s" << nameOf(mtext->textStyle()) << " \""
          << toUtf8(mtext->contentsConst()) << "\"";
    if (auto* polyline = AcDb2dPolyline::cast(e)) {
      out << " closed " << polyline->isClosed() << " elevation " << num(polyline->elevation());
      for (int i = 0; i < polyline->numVerts(); ++i) {
        const AcDb2dPolyline::Vertex& v = polyline->vertexAt(i);
        out << " " << point(v.position) << "b" << num(v.bulge) << "w" << num(v.startWidth) << "/" << num(v.endWidth);
      }
    }
    // A table is a block reference too, but it is left out here because describeTable covers it.
    if (auto* ref = AcDbBlockReference::cast(e); ref && !AcDbTable::cast(e)) {
      out << " of " << nameOf(ref->blockTableRecord()) << " " << point(ref->position()) << " scale "
          << num(ref->scaleFactors().sx) << " r" << num(ref->rotation()) << vec(ref->normal());
      // Printed in the order the reference holds its attributes, so a changed order counts as a
      // difference.
      for (const AcDbObjectId& a : ref->attributeIds())
        if (auto* attribute = dbtest::peekAs<AcDbAttribute>(a))
          out << " " << toUtf8(attribute->tagConst()) << "=\"" << toUtf8(attribute->textStringConst())
              << "\"@" << point(attribute->position()) << " flags " << attribute->flags();
    }
    if (auto* foreign = AcDbForeignEntity::cast(e))
      out << " kept " << foreign->dxfName();
    // The line ends before a table's own description, which therefore starts on a new line.
    out << "\n";
    if (AcDbTable::cast(e))
      out << describeTable(db, id);
  }
  return out.str();
}
