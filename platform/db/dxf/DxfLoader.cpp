/*
 * Turns the raw tags of a DXF file into parts, values, ids and records for the section loaders and
 * entity mappings. An object's tags are first split into head, body and extended data; the body
 * then goes through a BodyReader, whose unclaimed tags end up in the object's extras. The Loader
 * carries the shared state: text encoding, name cache, marker handles, repair notes and delayed
 * work. The version must be set before texts are decoded, and finish runs the delayed work once
 * the file has been read. Bad input mostly leads to a fallback and a note instead of a failure.
 */
#include "db/dxf/DxfLoader.h"

#include <cctype>
#include <cmath>
#include <string>

#include "db/entity/AcDbEntity.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/Names.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/symtab/AcDbLayerTable.h"
#include "db/symtab/AcDbLinetypeTable.h"
#include "db/symtab/AcDbTextStyleTable.h"

namespace dxf {

// Goes through the tags once, without copying text: the parts are views, so the file's text must
// outlive them. For 0 LINE, 5 2A, 330 1F, 100 AcDbEntity, 8 0, 1001 X the handle is 2A, the owner
// 1F, the body the 100 and 8 tags, and the xdata starts at 1001.
void splitObject(const Tag* begin, const Tag* end, ObjectTags& out)
{
  // Cleared rather than replaced: the vectors keep their room for the next object.
  out.handle = out.owner = out.extensionDictionary = {};
  out.reactors.clear();
  out.appData.clear();
  out.body.clear();
  out.xdata.clear();
  out.type = begin->value;
  bool inHead = true;
  bool closesLeft = true;  // whether any group opened from here on can still close
  for (const Tag* t = begin + 1; t < end; ++t) {
    // Extended data runs to the end of the object, so nothing after its first tag is looked at.
    if (t->code >= 1000) {
      out.xdata.assign(t, end);
      return;
    }
    // Only the first handle counts; a later 5 or 105 is ordinary data and goes to the body.
    if ((t->code == 5 || t->code == 105) && out.handle.empty()) {
      out.handle = t->value;
      continue;
    }
    // The head ends at the first subclass marker. After it, 330 and 102 tags belong to the
    // object's own data and stay in the body in their order.
    if (t->code == 100)
      inHead = false;
    if (inHead && t->code == 330 && out.owner.empty()) {
      out.owner = t->value;
      continue;
    }
    if (inHead && t->code == 102 && !t->value.empty() && t->value.front() == '{') {
      std::string_view name = t->value;
      const Tag* close = t + 1;
      // One search that reaches the end proves that no later group closes either. The flag then
      // skips further searches, so many unclosed groups do not each cost a scan of the whole
      // object.
      while (closesLeft && close < end && !(close->code == 102 && close->value.find('}') != std::string_view::npos))
        ++close;
      if (!closesLeft || close == end) {
        closesLeft = false;
        out.body.push_back(*t);  // a group that never closes is no group
        continue;
      }
      if (name == "{ACAD_REACTORS") {
        for (const Tag* r = t + 1; r < close; ++r)
          if (r->code == 330)
            out.reactors.push_back(r->value);
      } else if (name == "{ACAD_XDICTIONARY") {
        for (const Tag* r = t + 1; r < close; ++r)
          if (r->code == 360)
            out.extensionDictionary = r->value;
      } else {
        out.appData.insert(out.appData.end(), t, close < end ? close + 1 : end);
      }
      // Lands on the closing tag; the loop's own step moves past it.
      t = close;
      continue;
    }
    out.body.push_back(*t);
  }
}

bool isObjectType(std::string_view type)
{
  if (type.empty() || type.size() > 64)
    return false;
  // The cast is needed because isalnum is undefined for negative values, which bytes above 127 are
  // where char is signed.
  for (char c : type)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$' && c != '-')
      return false;
  for (std::string_view structure : {"SECTION", "ENDSEC", "BLOCK", "ENDBLK", "TABLE", "ENDTAB", "CLASS", "EOF"})
    if (type == structure)
      return false;
  return true;
}

// ---- Values ---------------------------------------------------------------------------------

void Loader::setVersion(int version)
{
  m_version = version;
  // From 1021 on texts are UTF-8; 1015, for example, selects Windows-1252.
  m_encoding = version >= 1021 ? Encoding::Utf8 : Encoding::Windows1252;
}

std::string Loader::string(const Tag& tag) const
{
  if (!needsDecoding(tag.value, m_encoding))
    return std::string(tag.value);
  return decodeValue(tag.value, m_encoding);
}

std::wstring Loader::wide(const Tag& tag) const
{
  std::wstring out;
  if (!needsDecoding(tag.value, m_encoding)) {
    // Text that needs no decoding is widened byte by byte. Going through unsigned char keeps a
    // byte from turning into a negative character.
    out.reserve(tag.value.size());
    for (char c : tag.value)
      out += static_cast<wchar_t>(static_cast<unsigned char>(c));
  } else {
    out = fromUtf8(decodeValue(tag.value, m_encoding));
  }
  // The database's texts end at a NUL, as names and texts are handed on as C strings.
  if (std::size_t nul = out.find(L'\0'); nul != std::wstring::npos)
    out.resize(nul);
  return out;
}

double Loader::real(const Tag& tag, double fallback)
{
  double value = 0;
  if (parseReal(tag.value, value))
    return value;
  repaired("group " + std::to_string(tag.code) + " is no number: \"" + std::string(tag.value) + "\"");
  return fallback;
}

long long Loader::integer(const Tag& tag, long long fallback)
{
  long long value = 0;
  if (parseInt(tag.value, value))
    return value;
  // A whole number may be written as a real: "12.7" gives 12. The bound keeps the cast within long
  // long, and NaN fails the comparison and gets the fallback.
  double real = 0;
  if (parseReal(tag.value, real) && std::fabs(real) < 9e18)
    return static_cast<long long>(real);
  repaired("group " + std::to_string(tag.code) + " is no number: \"" + std::string(tag.value) + "\"");
  return fallback;
}

AcDbObjectId Loader::reference(std::string_view handle)
{
  std::uint64_t value = 0;
  if (!parseHandle(handle, value) || value == 0)
    return AcDbObjectId::kNull;
  AcDbObjectId id;
  m_db.getAcDbObjectId(id, true, AcDbHandle(value));
  return id;
}

void reserveFor(dbinternal::KeptTags& kept, const std::vector<Tag>& tags)
{
  // Counts the values as they stand in the file; decoding may change their length, so this is an
  // estimate.
  std::size_t text = 0;
  for (const Tag& tag : tags)
    text += tag.value.size();
  kept.reserve(tags.size(), text);
}

// Texts are decoded, handles become ids, and other values stay as trimmed text. A handle that does
// not parse falls through to the last case and is kept as text.
void Loader::keep(dbinternal::KeptTags& kept, const Tag& tag)
{
  switch (kindOf(tag.code)) {
  case ValueKind::String:
    // Most texts need no decoding: kept straight from the file, without a copy on the way.
    if (!needsDecoding(tag.value, m_encoding))
      kept.add(static_cast<short>(tag.code), tag.value);
    else
      kept.add(static_cast<short>(tag.code), decodeValue(tag.value, m_encoding));
    return;
  case ValueKind::Reference: {
    std::uint64_t value = 0;
    // "0" parses too, so it is kept as a null reference and not as text.
    if (parseHandle(tag.value, value)) {
      kept.addReference(static_cast<short>(tag.code), reference(tag.value));
      return;
    }
    break;
  }
  default: break;
  }
  std::string_view value = tag.value;
  while (!value.empty() && value.front() == ' ')
    value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
    value.remove_suffix(1);
  // Only a file whose lines end in CR alone holds a line feed inside a value. Texts are
  // written with their line breaks escaped; a value of another kind, written as it is,
  // would split its line, so its line feeds take the same escape.
  if (value.find('\n') != std::string_view::npos) {
    repaired("group " + std::to_string(tag.code) + " holds a line break; it is kept as ^J");
    std::string escaped;
    escaped.reserve(value.size() + 16);
    for (char c : value) {
      if (c == '\n')
        escaped += "^J";
      else
        escaped += c;
    }
    kept.add(static_cast<short>(tag.code), escaped);
    return;
  }
  kept.add(static_cast<short>(tag.code), value);
}

// ---- Objects --------------------------------------------------------------------------------

AcDbHandle Loader::freeHandle(std::string_view handle)
{
  std::uint64_t value = 0;
  if (handle.empty())
    return AcDbHandle();
  if (!parseHandle(handle, value) || value == 0) {
    repaired("an object has the handle \"" + std::string(handle) + "\"; it gets a new one");
    return AcDbHandle();
  }
  // The lookup does not create an id. A marker has no object that it could find, so marker handles
  // are checked in their own set.
  AcDbObjectId id;
  if ((m_db.getAcDbObjectId(id, false, AcDbHandle(value)) == Acad::eOk && id.isValid()) ||
      m_markerHandles.count(value) != 0) {
    repaired("handle " + std::string(handle) + " is used twice; the second object gets a new one");
    return AcDbHandle();
  }
  return AcDbHandle(value);
}

// Of two markers with the same handle the first gets it and the second gets null and a note.
// Callers must be ready for null.
AcDbHandle Loader::freeMarkerHandle(std::string_view handle)
{
  AcDbHandle free = freeHandle(handle);
  if (!free.isNull()) {
    m_markerHandles.insert(free.value());
    reference(handle);  // keeps the handle from being given out again
  }
  return free;
}

void Loader::keepExtras(const ObjectTags& tags, AcDbObjectId id)
{
  // Most of the work is spared for plain objects: without any of these parts no extras are made.
  if (tags.reactors.empty() && tags.extensionDictionary.empty() && tags.appData.empty() && tags.xdata.empty())
    return;
  dbinternal::FileExtras& extras = dbinternal::makeExtras(id);
  // Reactors may be named before they are defined; reference makes their ids ahead. Null ones are
  // left out.
  for (std::string_view reactor : tags.reactors)
    if (AcDbObjectId r = reference(reactor); !r.isNull())
      extras.reactors.push_back(r);
  extras.extensionDictionary = reference(tags.extensionDictionary);
  for (const Tag& tag : tags.appData)
    keep(extras.appData, tag);
  for (const Tag& tag : tags.xdata)
    keep(extras.xdata, tag);
}

AcDbObjectId Loader::addEntity(AcDbBlockTableRecord* block, AcDbEntity* entity, std::string_view handle)
{
  AcDbObjectId id;
  // Takes over the entity. After a null result it has been deleted, and the caller must not touch
  // it.
  if (AcDbBlockAccess::addEntity(block, entity, id, freeHandle(handle)) != Acad::eOk) {
    delete entity;
    return AcDbObjectId::kNull;
  }
  return id;
}

// ---- Records by name ------------------------------------------------------------------------

AcDbObjectId Loader::recordByName(AcDbObjectId tableId, std::wstring_view name, char kind)
{
  // The kind letter keeps a layer and a linetype of one name apart, and upper case makes "Walls"
  // and "WALLS" share the key LWALLS.
  std::wstring key = static_cast<wchar_t>(kind) + dbinternal::upperName(name);
  if (auto it = m_names.find(key); it != m_names.end())
    return it->second;
  auto* table = dbinternal::peekAs<AcDbSymbolTable>(tableId);
  AcDbObjectId id;
  if (table != nullptr)
    table->getAt(std::wstring(name).c_str(), id);
  // A miss is stored as well, as a null id. A record added to a table later stays unseen until
  // forgetNames is called or the entry is replaced, as layer does.
  m_names.emplace(std::move(key), id);
  return id;
}

AcDbObjectId Loader::layer(std::wstring_view name)
{
  if (name.empty())
    name = L"0";
  AcDbObjectId id = recordByName(m_db.layerTableId(), name, 'L');
  if (!id.isNull())
    return id;
  auto* table = dbinternal::peekAs<AcDbLayerTable>(m_db.layerTableId());
  if (table == nullptr)
    return id;
  auto* layer = new AcDbLayerTableRecord;
  AcDbObjectId made;
  // Until this succeeds the new record belongs to this function, so a failure deletes it.
  if (AcDbSymbolTableAccess::addFromFile(table, layer, std::wstring(name), made) != Acad::eOk) {
    delete layer;
    return id;
  }
  repaired("layer \"" + toUtf8(name) + "\" is used but not defined; it was added");
  // The failed lookup above has already stored null under this key, and emplace would leave that
  // in place; assignment replaces it.
  m_names[L'L' + dbinternal::upperName(name)] = made;
  return made;
}

AcDbObjectId Loader::linetype(std::wstring_view name) { return recordByName(m_db.linetypeTableId(), name, 'T'); }

AcDbObjectId Loader::textStyle(std::wstring_view name) { return recordByName(m_db.textStyleTableId(), name, 'S'); }

AcDbObjectId Loader::block(std::wstring_view name) { return recordByName(m_db.blockTableId(), name, 'B'); }

void Loader::finish()
{
  // Work may add more work.
  for (std::size_t i = 0; i < m_atEnd.size(); ++i) {
    // Moved out before the call: work that calls atEnd can make the vector grow, which would move
    // the function while it runs. The loop goes by index for the same reason.
    auto work = std::move(m_atEnd[i]);
    work();
  }
  m_atEnd.clear();
}

// ---- Bodies and points ----------------------------------------------------------------------

void BodyReader::keepTag(std::string_view subclass, const Tag& tag)
{
  if (subclass.empty())
    subclass = m_default;
  // A marker is written only when the subclass changes: tags from A, A, B are kept as 100 A, tag,
  // tag, 100 B, tag. m_anyKept makes the first tag write one even if its subclass is empty, like
  // the starting value of m_keptSubclass.
  if (!m_anyKept || subclass != m_keptSubclass) {
    m_kept.add(100, m_loader.string(Tag{100, subclass}));
    m_keptSubclass = subclass;
    m_anyKept = true;
  }
  m_loader.keep(m_kept, tag);
}

void BodyReader::finish(AcDbObjectId id)
{
  // Needs the object's id, so it comes after the object was added. With nothing kept no extras are
  // made.
  if (m_kept.empty() || id.isNull())
    return;
  dbinternal::makeExtras(id).own.append(m_kept);
}

AcCmColor indexColor(long long index)
{
  AcCmColor color;
  // The range is tested before the cast, as 65537 would otherwise wrap to 1 and pass as a valid
  // index.
  if (index < 0 || index > 256 || color.setColorIndex(static_cast<std::uint16_t>(index)) != Acad::eOk)
    color.setByBlock();
  return color;
}

AcCmColor trueColor(long long rgb)
{
  AcCmColor color;
  // Each cast keeps the low 8 bits: 0xFF8000 gives 255, 128 and 0. Bits above the lowest 24 are
  // ignored.
  color.setRGB(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb));
  return color;
}

long long trueColorValue(const AcCmColor& color) { return (color.red() << 16) | (color.green() << 8) | color.blue(); }

bool PointReader::take(Loader& loader, const Tag& tag)
{
  // With base code 10, tag 30 gives axis 20, the bit 1 << 2 and so z. Tag 11 gives axis 1 and is
  // refused, which leaves it to another reader.
  int axis = tag.code - code;
  if (axis != 0 && axis != 10 && axis != 20)
    return false;
  unsigned bit = 1u << (axis / 10);
  if ((taken & bit) != 0) {
    // Kept, a repeat could be read as the coordinate itself once a save leaves the point out.
    loader.repaired("group " + std::to_string(tag.code) + " repeats; the first is used");
    return true;
  }
  taken |= bit;
  double& value = axis == 0 ? x : axis == 10 ? y : z;
  // A value that is no number becomes 0 and still counts as read, even where the caller had preset
  // the coordinate.
  value = loader.real(tag, 0);
  return true;
}

}  // namespace dxf
