// Reading a drawing file: the text is split into tags, the sections are read in turn into a
// new database, what the file leaves out is completed, and only a file read whole takes the
// place of what the database held.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_map>

#include "db/AcDbDatabase.h"
#include "rx/textconv.h"
#include "db/dict/AcDbDictionary.h"
#include "db/dxf/DxfFile.h"
#include "db/dxf/DxfSections.h"
#include "db/internal/DatabaseAccess.h"
#include "db/internal/ObjectAccess.h"
#include "db/internal/Stub.h"
#include "db/symtab/AcDbBlockTable.h"
#include "db/table/AcDbTable.h"

namespace dxf {

namespace {

// Blanks around the value are trimmed from a copy of the view, so "  SECTION" matches "SECTION"
// while the tag itself keeps its text. Tabs are not trimmed.
bool is(const Tag& tag, int code, std::string_view value)
{
  std::string_view v = tag.value;
  while (!v.empty() && v.back() == ' ')
    v.remove_suffix(1);
  while (!v.empty() && v.front() == ' ')
    v.remove_prefix(1);
  return tag.code == code && v == value;
}

// The next handle past every handle the file gives, so objects without one never take one
// of them. Only the header's seed counts: the same words inside an entity's data are data.
std::uint64_t nextFreeHandle(const std::vector<Tag>& tags)
{
  // The two sources are kept apart: `highest` follows the handles objects carry, `seed` what the
  // header announces, and the larger one decides at the end.
  std::uint64_t highest = 0, seed = 0;
  bool inHeader = false;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    std::uint64_t value = 0;
    const Tag& tag = tags[i];
    // A tag of code 0 begins a new record, so the flag is worked out afresh there: it turns on at
    // the header's SECTION and off at the ENDSEC that closes it.
    if (tag.code == 0)
      inHeader = tag.value == "SECTION" && i + 1 < tags.size() && is(tags[i + 1], 2, "HEADER");
    if (inHeader && tag.code == 9 && tag.value == "$HANDSEED" && i + 1 < tags.size()) {
      if (parseHandle(tags[i + 1].value, value) && value < kHandleSeedLimit)
        seed = std::max(seed, value);
      // The seed's value usually comes under code 5, like a handle. Unless it is stepped over it
      // would count as a handle in use: with handles up to 2F and a seed of 30, the result would
      // be 31 instead of 30.
      ++i;
      continue;
    }
    if ((tag.code == 5 || tag.code == 105) && parseHandle(tag.value, value) && value > highest &&
        value < kHandleSeedLimit)
      highest = value;
  }
  // With 2F as the highest handle, a seed of 20 gives 30 and a seed of 100 gives 100. A file with
  // neither handles nor a seed starts at 1.
  return std::max(highest + 1, seed);
}

std::string where(std::string_view text, const Tag& tag)
{
  // The value's position in the text gives its line, and the group code stands one line above,
  // hence the minus one. A view from outside the text gives 0 and so no line at all.
  std::size_t line = lineOf(text, tag.value);
  return line > 1 ? " (line " + std::to_string(line - 1) + ")" : "";
}

// Walks the sections in file order, then runs the steps that need the whole drawing. A failure
// part way leaves `db` partly filled, so the caller has to throw it away.
Acad::ErrorStatus loadSections(AcDbDatabase& db, std::string_view text, const std::vector<Tag>& tags,
                               std::string* error, std::vector<std::string>* repairs)
{
  auto fail = [&](std::string why) {
    if (error != nullptr)
      *error = std::move(why);
    return Acad::eDxfReadAborted;
  };
  if (tags.empty() || !is(tags[0], 0, "SECTION"))
    return fail("it is no DXF file: it does not begin with a section");
  // The seed has to be set before the loader makes its first object, or an object without a handle
  // could take one that the file gives to a later object.
  AcDbDatabaseAccess::setHandseed(db, nextFreeHandle(tags));
  Loader loader(db, text);
  bool recordsComplete = false;
  bool ended = false;
  const Tag* all = tags.data();
  std::size_t n = tags.size();
  for (std::size_t i = 0; i < n;) {
    if (is(tags[i], 0, "EOF")) {
      ended = true;
      break;
    }
    if (!is(tags[i], 0, "SECTION"))
      return fail("a section was expected" + where(text, tags[i]) + " but the file has \"" +
                  std::string(tags[i].value.substr(0, 40)) + "\"");
    if (i + 1 >= n || tags[i + 1].code != 2)
      return fail("a section has no name" + where(text, tags[i]));
    std::string_view name = tags[i + 1].value;
    std::size_t close = i + 2;
    while (close < n && tags[close].code != 0)
      ++close;
    // The search also stops at SECTION and EOF, so a missing ENDSEC is reported for the section
    // that lacks it instead of letting that section swallow the next one.
    while (close < n && !(tags[close].code == 0 && (is(tags[close], 0, "ENDSEC") || is(tags[close], 0, "SECTION") ||
                                                     is(tags[close], 0, "EOF"))))
      ++close;
    if (close >= n || !is(tags[close], 0, "ENDSEC"))
      return fail("the section " + std::string(name) + where(text, tags[i]) +
                  " does not end: the file is damaged or cut short");
    // The range leaves out the section's name at its start and the ENDSEC at its end.
    const Tag* begin = all + i + 2;
    const Tag* end = all + close;
    if (name == "HEADER") {
      loadHeader(loader, begin, end);
    } else if (name == "CLASSES") {
      loadClasses(loader, begin, end);
    } else if (name == "TABLES") {
      loadTables(loader, begin, end);
    } else if (name == "BLOCKS" || name == "ENTITIES") {
      // Blocks and entities refer to layers, line types and styles by name, so the symbol tables
      // are completed before the first of these two sections. The flag keeps the second from doing
      // it again; a file with neither section gets it after the loop.
      if (!recordsComplete) {
        completeSymbolTables(db);
        loader.forgetNames();
        recordsComplete = true;
      }
      if (name == "BLOCKS")
        loadBlocks(loader, begin, end);
      else
        loadEntities(loader, begin, end);
    } else if (name == "OBJECTS") {
      loadObjects(loader, begin, end);
    } else {
      keepSection(loader, name, begin, end);
    }
    i = close + 1;
  }
  // The tokenizer accepts text that simply stops after a full tag, so this is where a file cut off
  // between two sections is caught.
  if (!ended)
    return fail("the file ends without its end mark (EOF): it is cut short");
  if (!recordsComplete)
    completeSymbolTables(db);
  // These steps look across sections: a dictionary may list objects read after it, a circle of
  // blocks shows only once all references are in, and the header's names need their records. They
  // therefore wait for the last section.
  loader.finish();
  repairOwners(loader);
  breakBlockCycles(loader);
  completeObjects(db);
  applyHeaderNames(loader);
  if (auto* blocks = dbinternal::peekAs<AcDbBlockTable>(db.blockTableId()))
    for (const AcDbObjectId& id : blocks->recordIds())
      if (auto* block = dbinternal::peekAs<AcDbBlockTableRecord>(id))
        AcDbDatabaseAccess::noteAnonymousName(db, block->name());
  if (repairs != nullptr)
    *repairs = loader.repairs();
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus loadDrawing(AcDbDatabase& db, std::string_view text, std::string* error,
                              std::vector<std::string>* repairs)
{
  // Checked before splitting into tags, since this first line is no group code and would otherwise
  // give a misleading message about a bad number.
  if (text.substr(0, 18) == "AutoCAD Binary DXF") {
    if (error != nullptr)
      *error = "it is a binary DXF file; only ASCII DXF files are read";
    return Acad::eDxfReadAborted;
  }
  // The tags are views into `text`, which has to stay alive and in place until loading is done.
  std::vector<Tag> tags;
  ReadError readError;
  if (!tokenize(text, tags, readError)) {
    if (error != nullptr)
      *error = (readError.line <= 1 ? "it is no DXF file: " : "the file is damaged or cut short: ") +
               readError.message + " (line " + std::to_string(readError.line) + ")";
    return Acad::eDxfReadAborted;
  }
  try {
    return loadSections(db, text, tags, error, repairs);
  } catch (const std::bad_alloc&) {
    if (error != nullptr)
      *error = "there is not enough memory to read it";
    return Acad::eOutOfMemory;
  }
}

namespace {

// The file's bytes, read at the size the file has into memory not cleared first: a string
// stream filled as it grew copied a large drawing several times over. A file that grew since
// it was measured is read to its end.
struct FileBytes {
  // Only the first `size` bytes have been filled; the array may be longer and the rest is
  // uninitialized, so readers go through view().
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};

bool readWhole(const std::string& path, FileBytes& bytes)
{
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in)
    return false;
  // The stream was opened at its end, so the position is the size. A file of 1000 bytes gets room
  // for 1001; a size of 0 or a failed -1 falls back to 65536.
  std::streamoff measured = in.tellg();
  in.seekg(0);
  // One byte more than measured, so that the read that fills the file also meets its end.
  std::size_t capacity = measured > 0 ? static_cast<std::size_t>(measured) + 1 : std::size_t(1) << 16;
  bytes.data = std::make_unique_for_overwrite<char[]>(capacity);
  for (;;) {
    // A read that comes up short sets the end-of-file state and ends the loop. A full buffer means
    // there may be more, so the room doubles and what was read moves over.
    in.read(bytes.data.get() + bytes.size, static_cast<std::streamsize>(capacity - bytes.size));
    bytes.size += static_cast<std::size_t>(in.gcount());
    if (!in.good())
      break;
    capacity *= 2;
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(bigger.get(), bytes.data.get(), bytes.size);
    bytes.data = std::move(bigger);
  }
  // Meeting the end sets the fail state too, which is expected here; only the bad state means a
  // real read error.
  return !in.bad();
}

}  // namespace

Acad::ErrorStatus readDrawing(AcDbDatabase& db, const std::wstring& path, int shareMode)
{
  std::string narrow = toUtf8(path);
  // The failure returns go through here, so a failed read leaves its reason in `db` for
  // lastError() and the drawing as it was.
  auto fail = [&](Acad::ErrorStatus es, std::string why) {
    AcDbDatabaseAccess::file(db).lastError = fromUtf8(why);
    return es;
  };
  // A pipe would keep the reader waiting and a device like /dev/zero never ends: only files
  // are read.
  if (std::error_code ec; std::filesystem::exists(narrow, ec)) {
    // A path that does not exist skips this block and is told apart below, by the error the lock
    // leaves.
    std::filesystem::file_status status = std::filesystem::status(narrow, ec);
    if (std::filesystem::is_directory(status))
      return fail(Acad::eFileAccessErr, "it is a folder, not a file");
    if (!ec && !std::filesystem::is_regular_file(status))
      return fail(Acad::eFileAccessErr, "it is not a regular file (a device, a pipe or a socket)");
  }
  FileLock lock;
  // Only 0x10 asks for an exclusive lock. Both 0x10 and 0x20 keep the lock after reading; with
  // other modes it lasts until this function returns.
  FileLock::Mode mode = shareMode == 0x10 ? FileLock::Mode::Exclusive : FileLock::Mode::Shared;
  switch (lock.acquire(narrow, mode)) {
  case FileLock::Result::Locked: break;
  case FileLock::Result::Busy: return fail(Acad::eFileSharingViolation, "another program has the file open");
  case FileLock::Result::Failed:
    if (errno == ENOENT || errno == ENOTDIR)
      return fail(Acad::eFileNotFound, "there is no such file");
    return fail(Acad::eFileAccessErr, std::string("the file cannot be opened: ") + std::strerror(errno));
  }
  FileBytes text;
  if (!readWhole(narrow, text))
    return fail(Acad::eFileAccessErr, "the file cannot be read");
  if (text.size == 0)
    return fail(Acad::eDxfReadAborted, "the file is empty");
  AcDbDatabase read(false, true);
  std::string error;
  std::vector<std::string> repairs;
  Acad::ErrorStatus es = loadDrawing(read, text.view(), &error, &repairs);
  if (es != Acad::eOk)
    return fail(es, error);
  // The file record is fetched after the adoption, so that the repairs, lock and name are set on
  // the state that `db` has from now on.
  AcDbDatabaseAccess::adopt(db, read);
  dbinternal::DrawingFile& file = AcDbDatabaseAccess::file(db);
  file.lastError.clear();
  file.repairs = std::move(repairs);
  if (shareMode == 0x20 || shareMode == 0x10)
    file.lock = std::move(lock);
  AcDbDatabaseAccess::setFileName(db, path);
  return Acad::eOk;
}

std::wstring lastError(const AcDbDatabase& db)
{
  const dbinternal::DrawingFile* file = AcDbDatabaseAccess::fileIfAny(db);
  return file ? file->lastError : std::wstring();
}

std::vector<std::string> summarizeRepairs(const std::vector<std::string>& notes)
{
  // The kind of a note: its words without what it quotes and without its numbers.
  auto kindOf = [](const std::string& note) {
    // `layer "A-1" has colour 300` and `layer "B" has colour 12` both reduce to the same words, so
    // they count as one kind.
    std::string kind;
    bool quoted = false;
    for (char c : note) {
      if (c == '"')
        quoted = !quoted;
      else if (!quoted && !(c >= '0' && c <= '9') && c != '.' && c != '-')
        kind += c;
    }
    return kind;
  };
  std::vector<std::string> firsts;
  std::vector<std::size_t> counts;
  std::unordered_map<std::string, std::size_t> index;
  for (const std::string& note : notes) {
    // The kind maps to its place in `firsts` and `counts`, which grow together. A repeat leaves
    // the map unchanged and gives back the place of the first note.
    auto [it, isNew] = index.emplace(kindOf(note), firsts.size());
    if (isNew) {
      firsts.push_back(note);
      counts.push_back(0);
    }
    ++counts[it->second];
  }
  // The first note of a kind stands for the rest, in order of first appearance; three alike end in
  // "(3 times in all)".
  for (std::size_t i = 0; i < firsts.size(); ++i)
    if (counts[i] > 1)
      firsts[i] += " (" + std::to_string(counts[i]) + " times in all)";
  return firsts;
}

std::vector<std::wstring> lastRepairs(const AcDbDatabase& db)
{
  // The database keeps the full list, and the summary is made anew at each call.
  std::vector<std::wstring> lines;
  if (const dbinternal::DrawingFile* file = AcDbDatabaseAccess::fileIfAny(db))
    for (const std::string& line : summarizeRepairs(file->repairs))
      lines.push_back(fromUtf8(line));
  return lines;
}

}  // namespace dxf
