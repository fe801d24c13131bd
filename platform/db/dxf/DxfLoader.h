#pragma once
// What the section loaders and the entity and object mappings share while a file is read: the
// database being filled, the file's text encoding, handles turned into ids, names turned into
// records, and the notes of what was repaired on the way.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/dxf/DxfTags.h"
#include "db/dxf/DxfText.h"
#include "db/FileExtras.h"

class AcDbBlockTableRecord;
class AcDbEntity;

namespace dxf {

// One entity or object of a file split into its parts.
struct ObjectTags {
  std::string_view type;
  std::string_view handle;  // empty when the file gives none
  std::string_view owner;   // empty when the file gives none
  std::vector<std::string_view> reactors;
  std::string_view extensionDictionary;
  std::vector<Tag> appData;  // other 102 groups, braces included
  std::vector<Tag> body;     // the object's own data with its subclass markers, in order
  std::vector<Tag> xdata;    // from the first 1001 on
};

// Splits the tags of one object (the first is its 0 tag).
void splitObject(const Tag* begin, const Tag* end, ObjectTags& out);
// Makes room in `kept` for all of `tags`, values and all, before they are kept one by one.
void reserveFor(dbinternal::KeptTags& kept, const std::vector<Tag>& tags);
// Whether a 0 tag can name an entity or object: a word, and none of the file's own
// structure (SECTION, BLOCK, TABLE, their ends, CLASS).
bool isObjectType(std::string_view type);

class Loader {
 public:
  Loader(AcDbDatabase& db, std::string_view text) : m_db(db), m_text(text) {}

  AcDbDatabase& db() { return m_db; }
  std::string_view text() const { return m_text; }
  // The file's generation as a number: 1009 for AC1009 ... 1032 for AC1032.
  int version() const { return m_version; }
  void setVersion(int version);
  Encoding encoding() const { return m_encoding; }

  // ---- Values --------------------------------------------------------------------------
  std::string string(const Tag& tag) const;
  std::wstring wide(const Tag& tag) const;
  // Numbers, or the fallback when the value is no number (and a note that it was repaired).
  double real(const Tag& tag, double fallback);
  long long integer(const Tag& tag, long long fallback);
  // The enumerator a number of the file stands for: only numbers from `first` to `last` make
  // one (any other is no value of the enumeration).
  template <typename Enum>
  static std::optional<Enum> enumerator(long long number, Enum first, Enum last)
  {
    if (number < static_cast<long long>(first) || number > static_cast<long long>(last))
      return std::nullopt;
    return static_cast<Enum>(number);
  }
  // The id for a handle, made ahead of its object when the file names it before defining it;
  // null for "0" or anything that is no handle.
  AcDbObjectId reference(std::string_view handle);
  // Keeps a tag as the database keeps unmodelled data.
  void keep(dbinternal::KeptTags& kept, const Tag& tag);

  // ---- Objects -------------------------------------------------------------------------
  // The handle the file gives an object, or null when it gives none or one already in use.
  AcDbHandle freeHandle(std::string_view handle);
  // The same for a marker that is no object (a block's begin and end, a sequence's end, a
  // vertex): its handle is taken too, so a later object that claims it gets a new one.
  AcDbHandle freeMarkerHandle(std::string_view handle);
  // Keeps what the object has besides its own data: reactors, extension dictionary,
  // application data and extended data.
  void keepExtras(const ObjectTags& tags, AcDbObjectId id);
  // Adds an entity read from the file to the end of a block.
  AcDbObjectId addEntity(AcDbBlockTableRecord* block, AcDbEntity* entity, std::string_view handle);

  // ---- Records by name -----------------------------------------------------------------
  // The layer of that name, made when the file uses one it does not define.
  AcDbObjectId layer(std::wstring_view name);
  AcDbObjectId linetype(std::wstring_view name);
  AcDbObjectId textStyle(std::wstring_view name);
  AcDbObjectId block(std::wstring_view name);
  // Forgets what was looked up (after a table changed).
  void forgetNames() { m_names.clear(); }
  // False when another table has taken the block for its graphics already.
  bool claimGraphicsBlock(AcDbObjectId block) { return m_graphicsBlocks.insert(block).second; }

  // ---- Header variables that name records, resolved once the records are read ----------
  void setHeaderName(std::string_view variable, std::wstring value) { m_headerNames[std::string(variable)] = std::move(value); }
  std::wstring headerName(std::string_view variable) const
  {
    auto it = m_headerNames.find(std::string(variable));
    return it == m_headerNames.end() ? std::wstring() : it->second;
  }

  // ---- Repairs and finishing -----------------------------------------------------------
  void repaired(std::string note) { m_repairs.push_back(std::move(note)); }
  const std::vector<std::string>& repairs() const { return m_repairs; }
  // Work that needs the whole file read first (references to things defined later).
  void atEnd(std::function<void()> work) { m_atEnd.push_back(std::move(work)); }
  void finish();

 private:
  AcDbObjectId recordByName(AcDbObjectId table, std::wstring_view name, char kind);

  AcDbDatabase& m_db;
  std::string_view m_text;
  int m_version = 1009;
  Encoding m_encoding = Encoding::Windows1252;
  std::unordered_map<std::wstring, AcDbObjectId> m_names;  // kind letter + upper-case name
  std::unordered_set<std::uint64_t> m_markerHandles;
  std::vector<std::string> m_repairs;
  std::vector<std::function<void()>> m_atEnd;
  std::unordered_set<AcDbObjectId> m_graphicsBlocks;
  std::unordered_map<std::string, std::wstring> m_headerNames;
};

// Walks the body of an object: every tag that is no subclass marker goes to `take` with the
// subclass it is in (empty before any marker); what `take` returns false for is kept, under
// its subclass, or under `defaultSubclass` when the file gives none. A save writes kept tags
// under their subclass, so `take` must take under `defaultSubclass` what it takes unmarked.
class BodyReader {
 public:
  BodyReader(Loader& loader, std::string_view defaultSubclass) : m_loader(loader), m_default(defaultSubclass) {}
  std::string_view defaultSubclass() const { return m_default; }

  template <typename Take>
  void read(const std::vector<Tag>& body, Take take)
  {
    std::string_view subclass;
    for (const Tag& tag : body) {
      if (tag.code == 100) {
        subclass = tag.value;
        continue;
      }
      if (!take(subclass, tag))
        keepTag(subclass, tag);
    }
  }
  void keepTag(std::string_view subclass, const Tag& tag);
  // Hands what was kept to the object.
  void finish(AcDbObjectId id);
  dbinternal::KeptTags& kept() { return m_kept; }

 private:
  Loader& m_loader;
  std::string_view m_default;
  std::string_view m_keptSubclass;
  bool m_anyKept = false;
  dbinternal::KeptTags m_kept;
};

// A colour of a table or table style from its index: 0 by block, 256 by layer, 1..255;
// anything else reads as by block.
AcCmColor indexColor(long long index);
// A true colour from its 0xRRGGBB value (group 420), and back.
AcCmColor trueColor(long long rgb);
long long trueColorValue(const AcCmColor& color);

// A 3D point read from its three tags (x at `code`, y at code + 10, z at code + 20).
struct PointReader {
  explicit PointReader(int baseCode) : code(baseCode) {}
  // True when the tag is one of the point's; a repeated coordinate is left out.
  bool take(Loader& loader, const Tag& tag);
  AcGePoint3d point() const { return {x, y, z}; }
  int code;
  double x = 0, y = 0, z = 0;
  bool seen() const { return taken != 0; }
  // Whether the coordinate of this tag code has been read.
  bool has(int tagCode) const
  {
    int axis = tagCode - code;
    return (axis == 0 || axis == 10 || axis == 20) && (taken & (1u << (axis / 10))) != 0;
  }
  unsigned taken = 0;  // one bit for each coordinate read
};

}  // namespace dxf
