// Non-graphical objects between their tags in a file and the database: dictionaries,
// layouts and table styles with what the database models of them; every other kind (groups,
// extended records, visual styles...) kept as the file gave it.

#include <algorithm>
#include <unordered_set>

#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbLayout.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/dxf/DxfMappings.h"
#include "db/foreign/AcDbForeignObject.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/Names.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/symtab/AcDbTextStyleTable.h"
#include "db/table/AcDbTable.h"

namespace dxf {

namespace {

// Takes over the object: it ends up in the database or is deleted here, and a null id tells the
// caller it is gone. The body and the extras are attached only after the add, since both need the
// new id.
AcDbObjectId addObject(Loader& loader, const ObjectTags& tags, AcDbObject* object, BodyReader* body)
{
  AcDbObjectId id;
  AcDbObjectId owner = loader.reference(tags.owner);
  if (AcDbDatabaseAccess::add(loader.db(), object, owner, false, id, loader.freeHandle(tags.handle)) != Acad::eOk) {
    delete object;
    return AcDbObjectId::kNull;
  }
  // Null for foreign objects, whose tags already lie in the object's own data.
  if (body != nullptr)
    body->finish(id);
  loader.keepExtras(tags, id);
  return id;
}

// ---- Dictionaries ---------------------------------------------------------------------------

AcDbObjectId loadDictionary(Loader& loader, const ObjectTags& tags)
{
  auto* dictionary = new AcDbDictionary;
  BodyReader body(loader, "AcDbDictionary");
  std::wstring name;
  bool named = false;
  std::unordered_set<std::wstring> names;  // upper case: entries compare without regard to case
  // An entry is a pair of tags, the name under code 3 and then the reference under 350 or 360. The
  // name waits in the outer variables until its reference arrives.
  body.read(tags.body, [&](std::string_view, const Tag& tag) {
    switch (tag.code) {
    case 280: AcDbDictionaryAccess::setHardOwner(dictionary, loader.integer(tag, 0) != 0); return true;
    case 281: return true;  // duplicate record cloning: always "keep existing" here
    case 3:
      name = loader.wide(tag);
      named = true;
      return true;
    case 350:
    case 360: {
      AcDbObjectId entry = loader.reference(tag.value);
      // Left out are a reference without a name before it, a null reference, an empty name and a
      // repeated one: after "Abc", "ABC" is refused. The insertion stands last in the test, so an
      // entry refused for another reason does not use up its name for a later good one.
      if (!named || entry.isNull() || name.empty() || !names.insert(dbinternal::upperName(name)).second)
        loader.repaired("a dictionary entry \"" + toUtf8(name) + "\" is left out");
      else
        AcDbDictionaryAccess::appendEntry(dictionary, name, entry);
      // A name serves one reference only; a second reference right after it is refused.
      named = false;
      return true;
    }
    default: return false;
    }
  });
  return addObject(loader, tags, dictionary, &body);
}

void saveDictionary(Saver& saver, const AcDbObject& object)
{
  const auto& dictionary = static_cast<const AcDbDictionary&>(object);
  TagWriter& out = saver.out();
  saver.head("DICTIONARY", dictionary.objectId(), dictionary.ownerId());
  saver.subclass("AcDbDictionary");
  // Written only when set; on reading, an absent 280 leaves the dictionary's default.
  if (dictionary.isTreatElementsAsHard())
    out.integer(280, 1);
  out.integer(281, 1);
  for (const auto& [name, id] : dictionary.entries()) {
    // Name and handle are skipped together, which keeps the pairs intact and leaves no reference
    // to an object missing from the file.
    if (!saver.isWritten(id))
      continue;
    out.string(3, std::wstring_view(name));
    // The code tells hard owners (360) from soft ones (350). loadDictionary accepts both and takes
    // the ownership from code 280 alone.
    out.handle(dictionary.isTreatElementsAsHard() ? 360 : 350, id);
  }
  saver.keptOf("AcDbDictionary");
  saver.tail();
}

// ---- Layouts --------------------------------------------------------------------------------

AcDbObjectId loadLayout(Loader& loader, const ObjectTags& tags)
{
  auto* layout = new AcDbLayout;
  BodyReader body(loader, "AcDbLayout");
  body.read(tags.body, [&](std::string_view subclass, const Tag& tag) {
    // The plot settings come under a subclass of their own and reuse codes such as 1, which there
    // is not the layout's name. They are refused here and so stay with the kept tags. Tags ahead
    // of any subclass marker are still looked at.
    if (subclass != "AcDbLayout" && !subclass.empty())
      return false;
    switch (tag.code) {
    case 1: layout->setLayoutName(loader.wide(tag).c_str()); return true;
    case 71: layout->setTabOrder(static_cast<int>(loader.integer(tag, 0))); return true;
    case 330: layout->setBlockTableRecordId(loader.reference(tag.value)); return true;
    default: return false;
    }
  });
  return addObject(loader, tags, layout, &body);
}

// Plot settings of a layout that no file gave any.
void writeDefaultPlotSettings(TagWriter& out, bool model)
{
  writeFixedTags(out, {{1, ""}, {2, "none_device"}, {4, ""}, {6, ""}, {40, "0.0"}, {41, "0.0"}, {42, "0.0"},
                       {43, "0.0"}, {44, "0.0"}, {45, "0.0"}, {46, "0.0"}, {47, "0.0"}, {48, "0.0"}, {49, "0.0"},
                       {140, "0.0"}, {141, "0.0"}, {142, "1.0"}, {143, "1.0"}});
  // The two values differ in one bit, 1024, set for the model layout: 688 + 1024 = 1712.
  out.integer(70, model ? 1712 : 688);
  writeFixedTags(out, {{72, "0"}, {73, "0"}, {74, "5"}, {7, ""}, {75, "16"}, {76, "0"}, {77, "2"}, {78, "300"},
                       {147, "1.0"}, {148, "0.0"}, {149, "0.0"}});
}

// Writes two subclasses in turn, each with its marker first and its kept tags after it, because a
// tag belongs to the marker before it. Values the database does not model come either from the
// kept tags or from the defaults, never from both.
void saveLayout(Saver& saver, const AcDbObject& object)
{
  const auto& layout = static_cast<const AcDbLayout&>(object);
  TagWriter& out = saver.out();
  const dbinternal::FileExtras* extras = dbinternal::extrasOf(layout.objectId());
  // True when tags of the object's own were kept from a file. Those stand in for the defaults
  // below; writing both would give the same codes twice.
  bool read = extras != nullptr && !extras->own.empty();
  auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(layout.getBlockTableRecordId());
  // The name must match exactly. A layout whose block is missing is treated as paper space.
  bool model = block != nullptr && std::wstring_view(block->name()) == L"*Model_Space";
  saver.head("LAYOUT", layout.objectId(), layout.ownerId());
  saver.subclass("AcDbPlotSettings");
  if (!read)
    writeDefaultPlotSettings(out, model);
  saver.keptOf("AcDbPlotSettings");
  saver.subclass("AcDbLayout");
  out.string(1, std::wstring_view(layout.getLayoutName()));
  out.integer(71, layout.getTabOrder());
  if (!read) {
    out.integer(70, 1);
    out.point2d(10, 0, 0);
    out.point2d(11, 12, 9);
    out.point(12, AcGePoint3d::kOrigin);
    // The extents of a layout without any: the minimum lies above the maximum, as in the header.
    out.point(14, AcGePoint3d(1e20, 1e20, 1e20));
    out.point(15, AcGePoint3d(-1e20, -1e20, -1e20));
    out.real(146, 0);
    out.point(13, AcGePoint3d::kOrigin);
    out.point(16, AcGePoint3d(1, 0, 0));
    out.point(17, AcGePoint3d(0, 1, 0));
    out.integer(76, 0);
  }
  saver.keptOf("AcDbLayout");
  // The loader takes this reference into the layout, so it is not among the kept tags and has to
  // be written here. A block that is not written gives a null handle instead of a dangling one.
  out.handle(330, saver.isWritten(layout.getBlockTableRecordId()) ? layout.getBlockTableRecordId()
                                                                    : AcDbObjectId::kNull);
  saver.tail();
}

// ---- Table styles ---------------------------------------------------------------------------

// Per kind of row the file lists data, title and header in turn.
constexpr AcDb::RowType kStyleRows[] = {AcDb::kDataRow, AcDb::kTitleRow, AcDb::kHeaderRow};
// The position in this list is the offset of the file's codes: 274 + i is the weight, 284 + i the
// visibility and 64 + i the colour of line i. Code 277, for instance, is the weight of kVertLeft.
// Loading and saving both rely on the order, so it must not change.
constexpr AcDb::GridLineType kGridLines[] = {AcDb::kHorzTop,  AcDb::kHorzInside,  AcDb::kHorzBottom,
                                             AcDb::kVertLeft, AcDb::kVertInside, AcDb::kVertRight};

// Reads the tags as a sequence: the style's own values first, then up to three rows, each opened
// by a code 7. The same code can mean different things before and inside a row, so the row counter
// decides which switch applies.
AcDbObjectId loadTableStyle(Loader& loader, const ObjectTags& tags)
{
  auto* style = new AcDbTableStyle;
  BodyReader body(loader, "AcDbTableStyle");
  // -1 while the style's own values are read, then an index into kStyleRows. It goes past 2 when a
  // file lists more than three rows.
  int row = -1;
  // Tells the two uses of code 280 apart. In the sequence 280, 3, 280 the first is dropped and
  // only the second decides whether the title row is suppressed.
  bool described = false;
  std::vector<int> rowCodes;  // the codes the current row has given
  body.read(tags.body, [&](std::string_view subclass, const Tag& tag) {
    if (subclass != "AcDbTableStyle" && !subclass.empty())
      return false;
    int code = tag.code;
    if (row < 0) {
      switch (code) {
      case 3:
        style->setDescription(loader.wide(tag).c_str());
        described = true;
        return true;
      case 280:
        if (!described)
          return true;  // the version of later generations
        style->suppressTitleRow(loader.integer(tag, 0) != 0);
        return true;
      case 281: style->suppressHeaderRow(loader.integer(tag, 0) != 0); return true;
      // Any value other than 1 reads as top to bottom.
      case 70: style->setFlowDirection(loader.integer(tag, 0) == 1 ? AcDb::kBtoT : AcDb::kTtoB); return true;
      case 71: AcDbTableStyleAccess::setFlags(*style, static_cast<int>(loader.integer(tag, 0))); return true;
      case 40: style->setHorzCellMargin(loader.real(tag, 0.06)); return true;
      case 41: style->setVertCellMargin(loader.real(tag, 0.06)); return true;
      default: break;
      }
    }
    if (code == 7) {
      // A fourth code 7 raises the row to 3. That tag and all after it are then refused and go to
      // the kept tags, and kStyleRows is never indexed out of range.
      if (++row > 2)
        return false;
      // Each row may give every code once, so the list starts afresh; without this the second
      // row's values would count as repeats.
      rowCodes.clear();
      AcDbObjectId textStyle = loader.textStyle(loader.wide(tag));
      // An unknown text style leaves the row with the one it has. The tag still counts as read, so
      // it is not kept.
      if (!textStyle.isNull())
        style->setTextStyle(textStyle, kStyleRows[row]);
      return true;
    }
    // Below 0 are codes the first switch did not take; above 2 are tags of surplus rows.
    if (row < 0 || row > 2)
      return false;
    // A repeat is kept: a save writes what is kept after the last row, where it must stay kept.
    if (std::find(rowCodes.begin(), rowCodes.end(), code) != rowCodes.end())
      return false;
    rowCodes.push_back(code);
    int rows = kStyleRows[row];
    switch (code) {
    case 140: style->setTextHeight(loader.real(tag, 0.18), rows); return true;
    case 170: style->setAlignment(static_cast<int>(loader.integer(tag, 1)), rows); return true;
    case 62: style->setColor(indexColor(loader.integer(tag, 0)), rows); return true;
    case 63: style->setBackgroundColor(indexColor(loader.integer(tag, 7)), rows); return true;
    // The file says whether the background is filled, the style whether there is none, so the
    // value is turned round here and again in saveTableStyle.
    case 283: style->setBackgroundColorNone(loader.integer(tag, 0) == 0, rows); return true;
    // Taken without being stored; saveTableStyle writes the same fixed values for every row.
    case 90:
    case 91:
    case 1: return true;  // the cells' data type, unit and format: text here
    default: break;
    }
    if (code >= 274 && code <= 279) {
      auto weight = static_cast<AcDb::LineWeight>(loader.integer(tag, AcDb::kLnWtByBlock));
      // A number that is no line weight becomes "by block". With code 276 the index is 276 - 274 =
      // 2, the bottom horizontal line.
      style->setGridLineWeight(AcDb::isValidLineWeight(weight) ? weight : AcDb::kLnWtByBlock, kGridLines[code - 274],
                               rows);
      return true;
    }
    if (code >= 284 && code <= 289) {
      style->setGridVisibility(loader.integer(tag, 1) != 0, kGridLines[code - 284], rows);
      return true;
    }
    if (code >= 64 && code <= 69) {
      style->setGridColor(indexColor(loader.integer(tag, 0)), kGridLines[code - 64], rows);
      return true;
    }
    return false;
  });
  return addObject(loader, tags, style, &body);
}

// The order of the tags matters to loadTableStyle: the description must precede code 280, and a
// code 7 must open each row.
void saveTableStyle(Saver& saver, const AcDbObject& object)
{
  const auto& style = static_cast<const AcDbTableStyle&>(object);
  TagWriter& out = saver.out();
  // The tables that use the style are its reactors.
  std::vector<AcDbObjectId> tables;
  // Only tables that are themselves written are looked at, so every handle in the reactor list
  // leads to an object in the file.
  for (const AcDbObjectId& id : saver.writtenTables())
    if (auto* table = dbinternal::peekAs<AcDbTable>(id); table && table->GetTableStyle() == style.objectId())
      tables.push_back(id);
  // The 5 is the usual handle code, given only to reach the parameter after it.
  saver.head("TABLESTYLE", style.objectId(), style.ownerId(), 5, tables);
  saver.subclass("AcDbTableStyle");
  out.string(3, std::wstring_view(style.description()));
  out.integer(70, style.flowDirection() == AcDb::kBtoT ? 1 : 0);
  out.integer(71, style.flags());
  out.real(40, style.horzCellMargin());
  out.real(41, style.vertCellMargin());
  out.integer(280, style.isTitleSuppressed() ? 1 : 0);
  out.integer(281, style.isHeaderSuppressed() ? 1 : 0);
  for (AcDb::RowType row : kStyleRows) {
    std::wstring textStyle = saver.recordName(style.textStyle(row));
    // A row always gets its code 7, even without a text style, because the loader counts rows by
    // it. Leaving it out would merge two rows into one.
    out.string(7, textStyle.empty() ? std::wstring(L"Standard") : textStyle);
    out.real(140, style.textHeight(row));
    out.integer(170, style.alignment(row));
    out.integer(62, style.color(row).colorIndex());
    out.integer(63, style.backgroundColor(row).colorIndex());
    out.integer(283, style.isBackgroundColorNone(row) ? 0 : 1);
    out.integer(90, 512);
    out.integer(91, 0);
    out.raw(1, "");
    // One weight, visibility and colour for each of the six entries of kGridLines, under the codes
    // the loader maps back by the same offsets.
    for (int i = 0; i < 6; ++i) {
      out.integer(274 + i, style.gridLineWeight(kGridLines[i], row));
      out.integer(284 + i, style.gridVisibility(kGridLines[i], row) ? 1 : 0);
      out.integer(64 + i, style.gridColor(kGridLines[i], row).colorIndex());
    }
  }
  // These come after the last row. The loader keeps them again because their codes are repeats,
  // belong to a surplus row or are not modelled.
  saver.keptOf("AcDbTableStyle");
  saver.tail();
}

// ---- Kinds kept as read ---------------------------------------------------------------------

AcDbObjectId loadForeignObject(Loader& loader, const ObjectTags& tags)
{
  auto* object = new AcDbForeignObject(std::string(tags.type));
  reserveFor(object->data(), tags.body);
  // The whole body goes into the object's own data, subclass markers included, which is why no
  // BodyReader is needed and addObject gets null.
  for (const Tag& tag : tags.body)
    loader.keep(object->data(), tag);
  return addObject(loader, tags, object, nullptr);
}

void saveForeignObject(Saver& saver, const AcDbObject& object)
{
  const auto& foreign = static_cast<const AcDbForeignObject&>(object);
  saver.head(foreign.dxfName(), foreign.objectId(), foreign.ownerId());
  const dbinternal::KeptTags& data = foreign.data();
  // The tags of a group are written one by one, as ranges [i, i + 1), so that a single member can
  // be dropped. Tags that are no references or have another code pass unchanged.
  if (foreign.dxfName() == "GROUP") {
    // A group lists its entities; those no longer in the drawing leave it.
    for (std::size_t i = 0; i < data.size(); ++i)
      if (!(data.isReference(i) && data.code(i) == 340 && !saver.isWritten(data.reference(i))))
        saver.kept(data, i, i + 1);
  } else {
    saver.kept(data);
  }
  saver.tail();
}

// Ties a kind's name in files to its class and its two functions. loadObject searches by name,
// saveObject by class. The class is fetched through a function at look-up, so building the table
// does not need the class descriptors to exist yet.
struct ObjectMapping {
  std::string_view dxfName;
  AcRxClass* (*cls)();
  AcDbObjectId (*load)(Loader&, const ObjectTags&);
  void (*save)(Saver&, const AcDbObject&);
};

const ObjectMapping kObjectMappings[] = {
    {"DICTIONARY", &AcDbDictionary::desc, loadDictionary, saveDictionary},
    {"LAYOUT", &AcDbLayout::desc, loadLayout, saveLayout},
    {"TABLESTYLE", &AcDbTableStyle::desc, loadTableStyle, saveTableStyle},
};

}  // namespace

bool isModelledObjectType(std::string_view type)
{
  for (const ObjectMapping& mapping : kObjectMappings)
    if (mapping.dxfName == type)
      return true;
  return false;
}

// Returns null when the object could not be added. With isRoot set, a dictionary that loaded
// becomes the named-object dictionary.
AcDbObjectId loadObject(Loader& loader, const ObjectTags& tags, bool isRoot)
{
  AcDbObjectId id;
  for (const ObjectMapping& mapping : kObjectMappings)
    if (mapping.dxfName == tags.type) {
      id = mapping.load(loader, tags);
      break;
    }
  // The id is also null when a modelled object failed to load. The second test stops such an
  // object from being brought in again as a foreign one.
  if (id.isNull() && !isModelledObjectType(tags.type))
    id = loadForeignObject(loader, tags);
  // Tested on the loaded object, so a root that failed to load leaves the database's entry as it
  // was.
  if (isRoot && AcDbDictionary::cast(dbinternal::peek(id)))
    AcDbDatabaseAccess::namedObjects(loader.db()) = id;
  return id;
}

void saveObject(Saver& saver, const AcDbObject& object)
{
  AcRxClass* cls = object.isA();
  // The class is compared for identity, so an instance of a derived class does not match its
  // base's row. An object that is in no row and is not foreign writes nothing.
  for (const ObjectMapping& mapping : kObjectMappings)
    if (mapping.cls() == cls) {
      mapping.save(saver, object);
      return;
    }
  if (cls == AcDbForeignObject::desc())
    saveForeignObject(saver, object);
}

}  // namespace dxf
