// The HEADER section: the drawing's variables. Those the database models are read into it
// and written from it; the others are kept as the file gave them.

#include <algorithm>

#include "db/dict/AcDbDictionary.h"
#include "db/dict/AcDbTableStyle.h"
#include "db/dxf/DxfSections.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/Stub.h"

namespace dxf {

namespace {

// The version number of an "AC10xx" string; 0 when it is none.
int versionOf(std::string_view text)
{
  // The length test below is exact, so trailing spaces have to go first; without this a padded
  // "AC1021 " would count as no version.
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  long long number = 0;
  if (text.size() != 6 || text.substr(0, 2) != "AC" || !parseInt(text.substr(2), number))
    return 0;
  // "AC1021" gives 1021. A wrong length, another prefix or a tail that is no number has already
  // given 0, which loadHeader takes as no version at all.
  return static_cast<int>(number);
}

// Runs the tags of one variable through a reader for the point at code 10. The reader starts from
// the fallback, so a coordinate the file leaves out keeps the fallback's value.
AcGePoint3d pointOf(Loader& loader, const Tag* begin, const Tag* end, AcGePoint3d fallback = AcGePoint3d::kOrigin)
{
  PointReader point(10);
  point.x = fallback.x;
  point.y = fallback.y;
  point.z = fallback.z;
  for (const Tag* t = begin; t < end; ++t)
    point.take(loader, *t);
  return point.point();
}

// The first tag with the code wins; null when the variable has none, so callers must test the
// result.
const Tag* valueWith(const Tag* begin, const Tag* end, int code)
{
  for (const Tag* t = begin; t < end; ++t)
    if (t->code == code)
      return t;
  return nullptr;
}

}  // namespace

// Takes the section as runs, each made of a code 9 tag with the variable's name and the values up
// to the next code 9. Names of records are only noted here, since the records must exist before
// applyHeaderNames can turn them into ids.
void loadHeader(Loader& loader, const Tag* begin, const Tag* end)
{
  AcDbDatabase& db = loader.db();
  dbinternal::DrawingFile& file = AcDbDatabaseAccess::file(db);
  for (const Tag* t = begin; t < end;) {
    // Each run ends at a code 9 or at the end, so only tags ahead of the first variable name come
    // here.
    if (t->code != 9) {
      loader.repaired("a header value without a variable name is left out");
      ++t;
      continue;
    }
    std::string_view name = t->value;
    const Tag* values = t + 1;
    const Tag* next = values;
    while (next < end && next->code != 9)
      ++next;
    // The fallback is the database's current value, so a file that gives only one coordinate
    // changes only that one.
    auto point2d = [&](AcGePoint2d fallback) {
      AcGePoint3d p = pointOf(loader, values, next, AcGePoint3d(fallback.x, fallback.y, 0));
      return AcGePoint2d(p.x, p.y);
    };
    // Null when a variable name is followed directly by the next one; the branches that use it
    // leave the database as it is then.
    const Tag* first = values < next ? values : nullptr;
    if (name == "$ACADVER") {
      if (first != nullptr && versionOf(first->value) != 0)
        loader.setVersion(versionOf(first->value));
    } else if (name == "$ACADMAINTVER" || name == "$DWGCODEPAGE" || name == "$HANDSEED") {
      // Written anew; the handle seed was read before everything else.
    } else if (name == "$INSBASE") {
      db.setInsbase(pointOf(loader, values, next));
    } else if (name == "$EXTMIN" || name == "$EXTMAX") {
      // Missing coordinates fall back to inverted extents, a minimum of 1e20 over a maximum of
      // -1e20, which stand for a drawing without extents.
      AcGePoint3d p = pointOf(loader, values, next, name == "$EXTMIN" ? AcGePoint3d(1e20, 1e20, 1e20)
                                                                    : AcGePoint3d(-1e20, -1e20, -1e20));
      // Both corners are set together, so the one not being read is passed back unchanged. The two
      // variables may therefore come in either order.
      if (name == "$EXTMIN")
        AcDbDatabaseAccess::setExtents(db, p, db.extmax());
      else
        AcDbDatabaseAccess::setExtents(db, db.extmin(), p);
    } else if (name == "$LIMMIN") {
      db.setLimmin(point2d(db.limmin()));
    } else if (name == "$LIMMAX") {
      db.setLimmax(point2d(db.limmax()));
    } else if (name == "$PLIMMIN") {
      db.setPlimmin(point2d(db.plimmin()));
    } else if (name == "$PLIMMAX") {
      db.setPlimmax(point2d(db.plimmax()));
    } else if (name == "$INSUNITS") {
      if (first != nullptr && db.setInsunits(static_cast<int>(loader.integer(*first, 0))) != Acad::eOk)
        loader.repaired("$INSUNITS holds no unit");
    } else if (name == "$CLAYER" || name == "$TEXTSTYLE" || name == "$CELTYPE") {
      if (first != nullptr)
        loader.setHeaderName(name, loader.wide(*first));
    } else if (name == "$CTABLESTYLE") {
      // A handle is preferred. Failing that, the first value is taken as a name and noted under a
      // key of its own, so that applyHeaderNames can tell a handle from a name.
      if (const Tag* handle = valueWith(values, next, 350))
        loader.setHeaderName(name, std::wstring(handle->value.begin(), handle->value.end()));
      else if (first != nullptr)
        loader.setHeaderName("$CTABLESTYLENAME", loader.wide(*first));
    } else {
      // The run is kept from t, not from values, so that the code 9 tag with the name stays in
      // front of its values when saveHeader writes them back.
      for (const Tag* v = t; v < next; ++v)
        loader.keep(file.header, *v);
    }
    t = next;
  }
}

// Needs the symbol tables and the table styles in the database. A name that leads to no record
// leaves the current setting untouched.
void applyHeaderNames(Loader& loader)
{
  AcDbDatabase& db = loader.db();
  auto name = [&](std::string_view variable) { return loader.headerName(variable); };
  if (auto layer = name("$CLAYER"); !layer.empty()) {
    if (AcDbObjectId id = loader.layer(layer); !id.isNull())
      db.setClayer(id);
  }
  if (auto style = name("$TEXTSTYLE"); !style.empty()) {
    if (AcDbObjectId id = loader.textStyle(style); !id.isNull())
      db.setTextstyle(id);
  }
  if (auto linetype = name("$CELTYPE"); !linetype.empty()) {
    if (AcDbObjectId id = loader.linetype(linetype); !id.isNull())
      AcDbDatabaseAccess::celtype(db) = id;
  }
  AcDbObjectId tableStyle;
  if (auto handle = name("$CTABLESTYLE"); !handle.empty())
    tableStyle = loader.reference(toUtf8(handle));
  // The handle counts only if it leads to a table style. Otherwise the id is cleared and the noted
  // name, if there is one, is looked up in the table style dictionary.
  if (AcDbTableStyle::cast(dbinternal::peek(tableStyle)) == nullptr) {
    tableStyle = AcDbObjectId::kNull;
    if (auto styleName = name("$CTABLESTYLENAME"); !styleName.empty())
      if (auto* styles = dbinternal::peekAs<AcDbDictionary>(db.tableStyleDictionaryId()))
        styles->getAt(styleName.c_str(), tableStyle);
  }
  // Tested again because the look-up by name may have found nothing, or an entry of another class.
  if (AcDbTableStyle::cast(dbinternal::peek(tableStyle)) != nullptr)
    db.setTablestyle(tableStyle);
}

void saveHeader(Saver& saver)
{
  AcDbDatabase& db = saver.db();
  TagWriter& out = saver.out();
  auto variable = [&](std::string_view name) { out.raw(9, name); };
  out.raw(0, "SECTION");
  out.raw(2, "HEADER");
  variable("$ACADVER");
  // A constant: the version noted by loadHeader plays no part in what is written.
  out.raw(1, "AC1021");
  variable("$ACADMAINTVER");
  out.integer(70, 25);
  variable("$DWGCODEPAGE");
  out.raw(3, "ANSI_1252");
  variable("$INSBASE");
  out.point(10, db.insbase());
  variable("$EXTMIN");
  out.point(10, db.extmin());
  variable("$EXTMAX");
  out.point(10, db.extmax());
  variable("$LIMMIN");
  out.point2d(10, db.limmin().x, db.limmin().y);
  variable("$LIMMAX");
  out.point2d(10, db.limmax().x, db.limmax().y);
  variable("$TEXTSTYLE");
  out.string(7, saver.recordName(db.textstyle()));
  variable("$CLAYER");
  out.string(8, saver.recordName(db.clayer()));
  variable("$CELTYPE");
  out.string(6, saver.recordName(db.celtype()));
  variable("$INSUNITS");
  out.integer(70, db.insunits());
  variable("$PLIMMIN");
  out.point2d(10, db.plimmin().x, db.plimmin().y);
  variable("$PLIMMAX");
  out.point2d(10, db.plimmax().x, db.plimmax().y);
  // Left out when the style itself is not written, so that the file holds no handle to an object
  // it lacks.
  if (saver.isWritten(db.tablestyle())) {
    variable("$CTABLESTYLE");
    out.handle(350, db.tablestyle());
  }
  variable("$HANDSEED");
  out.handle(5, db.handseed());
  // The kept variables come last but still inside the section. None repeats a variable written
  // above, because loadHeader never keeps those.
  if (const dbinternal::DrawingFile* file = AcDbDatabaseAccess::fileIfAny(db))
    saver.kept(file->header);
  out.raw(0, "ENDSEC");
}

}  // namespace dxf
