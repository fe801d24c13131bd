// INSERT: a block reference in the current space, of a block of the drawing or of a drawing
// file brought in as a block ("name=file" names the block), with its scale, rotation and the
// values of its attributes.

#include <filesystem>
#include <memory>
#include <numbers>

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/dxf/DxfFile.h"
#include "db/entity/AcDbAttributeDefinition.h"
#include "db/entity/AcDbBlockReference.h"
#include "db/symtab/AcDbBlockTable.h"
#include "ed/Editor.h"
#include "ed/EntityPick.h"
#include "ed/aced.h"
#include "host/DrawingFiles.h"
#include "host/HostSession.h"
#include "rx/wformat.h"

namespace {

// INSERT works in two stages. The typed entry is first resolved to a block definition id, taken
// from the drawing or read from a file, and then placement and attribute values are asked for. The
// reference is built only after the last prompt, so a cancelled prompt leaves no half-made
// reference. A block read from a file is already in the drawing by then, and this command does not
// take it out again. A null id means the person stopped or the reason was already printed, so
// callers just return.
Editor& editor() { return Editor::instance(); }

// The drawing file a name means: as typed, else with ".dxf" added.
std::wstring drawingFileFor(const std::wstring& name)
{
  namespace fs = std::filesystem;
  // The error-code overload of is_regular_file makes a missing or unreadable path count as "no"
  // instead of throwing.
  std::error_code ec;
  // The name as typed wins: "door" tries door first, then door.dxf.
  for (const std::wstring& candidate : {name, name + L".dxf"})
    if (fs::is_regular_file(fs::path(candidate), ec))
      return candidate;
  return {};
}

// A named block definition of the drawing, or null.
AcDbObjectId namedBlock(AcDbDatabase* db, const std::wstring& name)
{
  AcDbObjectPointer<AcDbBlockTable> blocks(db->blockTableId(), AcDb::kForRead);
  AcDbObjectId id;
  if (!blocks || blocks->getAt(name.c_str(), id) != Acad::eOk)
    return AcDbObjectId::kNull;
  AcDbObjectPointer<AcDbBlockTableRecord> block(id, AcDb::kForRead);
  // Layout and anonymous blocks are in the same table but answer as if the name were unknown, so
  // askBlock goes on to look for a file.
  if (!block || block->isLayout() || block->isAnonymous())
    return AcDbObjectId::kNull;
  return id;
}

// Brings the drawing file in as the block `name`; prints why when it cannot.
AcDbObjectId blockFromFile(AcDbDatabase* db, const std::wstring& name, const std::wstring& path)
{
  // The first argument leaves out the default drawing contents, since readDwgFile fills the
  // database. The unique_ptr frees it on every return path.
  auto source = std::make_unique<AcDbDatabase>(false, true);
  if (source->readDwgFile(path.c_str(), 0x40) != Acad::eOk) {
    editor().commandFailed(formatWide(L"Cannot read %s: %s.", path.c_str(), dxf::lastError(*source).c_str()));
    return AcDbObjectId::kNull;
  }
  AcDbObjectId id;
  Acad::ErrorStatus es = db->insert(id, name.c_str(), source.get());
  // Tested before the general failure below, which would otherwise blame the block's name.
  if (es == Acad::eSelfReference) {
    editor().commandFailed(formatWide(L"The drawing %s shows a block named %s itself.", path.c_str(), name.c_str()));
    return AcDbObjectId::kNull;
  }
  if (es != Acad::eOk) {
    editor().commandFailed(formatWide(L"\"%s\" cannot be the name of a block.", name.c_str()));
    return AcDbObjectId::kNull;
  }
  return id;
}

// The block the person names: "name", a file, or "name=file".
AcDbObjectId askBlock(AcDbDatabase* db)
{
  std::wstring typed;
  // A cancelled prompt and an empty entry both end the command without a message.
  if (!promptPath(L"\nEnter block name or file name: ", typed) || typed.empty())
    return AcDbObjectId::kNull;
  std::wstring name = typed, file;
  // The split is at the first '=': "door=parts/d2" gives the name door and the file parts/d2, or
  // parts/d2.dxf. The block table is not consulted in this form.
  if (std::size_t equals = typed.find(L'='); equals != std::wstring::npos) {
    name = typed.substr(0, equals);
    file = drawingFileFor(typed.substr(equals + 1));
    if (file.empty()) {
      editor().commandFailed(formatWide(L"There is no drawing file %s.", typed.substr(equals + 1).c_str()));
      return AcDbObjectId::kNull;
    }
  } else if (AcDbObjectId block = namedBlock(db, name); !block.isNull()) {
    // A block of the drawing is preferred to a file of the same name.
    return block;
  } else {
    file = drawingFileFor(typed);
    if (file.empty()) {
      editor().commandFailed(formatWide(L"There is no block or drawing file %s.", typed.c_str()));
      return AcDbObjectId::kNull;
    }
    // The block takes the file's name without folder and last extension: parts/door.dxf becomes
    // door.
    name = std::filesystem::path(file).stem().wstring();
  }
  return blockFromFile(db, name, file);
}

// The attribute definitions of the block that a reference asks values for.
std::vector<AcDbObjectId> askedDefinitions(AcDbObjectId blockId)
{
  std::vector<AcDbObjectId> definitions;
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
  if (!block)
    return definitions;
  for (const AcDbObjectId& id : block->entityIds()) {
    AcDbObjectPointer<AcDbAttributeDefinition> definition(id, AcDb::kForRead);
    // Entities of other classes do not open as attribute definitions, so the first test filters
    // them out. Constant attributes have a fixed value and need no prompt.
    if (definition && !definition->isConstant())
      definitions.push_back(id);
  }
  return definitions;
}

void commandInsert()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) {
    editor().commandFailed(L"No drawing is open.");
    return;
  }
  AcDbObjectId blockId = askBlock(db);
  if (blockId.isNull())
    return;
  ads_point point;
  if (acedGetPoint(nullptr, L"\nSpecify insertion point: ", point) != RTNORM)
    return;
  double scale = 1, degrees = 0;
  // The restriction holds for the next input only: a zero scale is refused, a negative one is not,
  // and the rotation may still be zero.
  acedInitGet(RSG_NOZERO, nullptr);
  int rc = acedGetReal(L"\nEnter scale factor <1>: ", &scale);
  if (rc != RTNORM && rc != RTNONE)
    return;
  if (rc == RTNONE)
    scale = 1;
  rc = acedGetReal(L"\nSpecify rotation angle <0>: ", &degrees);
  if (rc != RTNORM && rc != RTNONE)
    return;
  if (rc == RTNONE)
    degrees = 0;

  // definitions and values run in parallel: values[i] answers definitions[i], in the order of the
  // block's entities.
  std::vector<AcDbObjectId> definitions = askedDefinitions(blockId);
  std::vector<std::wstring> values;
  if (!definitions.empty())
    editor().print(L"\nEnter attribute values");
  for (const AcDbObjectId& id : definitions) {
    AcDbObjectPointer<AcDbAttributeDefinition> definition(id, AcDb::kForRead);
    // A definition without a prompt text is asked for by its tag.
    std::wstring prompt = *definition->promptConst() ? definition->promptConst() : definition->tagConst();
    std::wstring fallback = definition->textStringConst();
    // Closed before the prompt, so the definition is not held open while the person types. The
    // strings needed were copied above.
    definition.close();
    ACHAR value[4096] = {};
    // The leading 1 lets the answer contain spaces, so only Enter ends it.
    rc = acedGetString(1, formatWide(L"\n%s <%s>: ", prompt.c_str(), fallback.c_str()).c_str(), value, 4096);
    if (rc != RTNORM && rc != RTNONE)
      return;
    // An empty answer takes the definition's default text.
    values.push_back(rc == RTNONE || value[0] == 0 ? fallback : value);
  }

  // The reference belongs to this function until the space accepts it. Before that a failure must
  // delete it; afterwards the database owns it and it is only closed.
  auto* ref = new AcDbBlockReference(AcGePoint3d(point[0], point[1], point[2]), blockId);
  ref->setScaleFactors(AcGeScale3d(scale));
  // The prompt is in degrees, the entity in radians: 90 becomes about 1.5708.
  ref->setRotation(degrees * std::numbers::pi / 180.0);
  ref->setDatabaseDefaults(db);
  AcDbObjectPointer<AcDbBlockTableRecord> space(currentSpaceId(db), AcDb::kForWrite);
  AcDbObjectId refId;
  if (!space || space->appendAcDbEntity(refId, ref) != Acad::eOk) {
    delete ref;
    editor().commandFailed(L"The current space cannot take a block reference now.");
    return;
  }
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    AcDbObjectPointer<AcDbAttributeDefinition> definition(definitions[i], AcDb::kForRead);
    auto* attribute = new AcDbAttribute;
    // blockTransform combines the position, scale and rotation set above, so these must be final
    // before it carries the attribute from block coordinates to the reference's place.
    attribute->setAttributeFromBlock(definition.object(), ref->blockTransform());
    attribute->setTextString(values[i].c_str());
    // The same ownership rule holds for each attribute: close it once the reference has taken it,
    // delete it otherwise.
    if (ref->appendAttribute(attribute) == Acad::eOk)
      attribute->close();
    else
      delete attribute;
  }
  ref->close();
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
  editor().print(formatWide(L"\nBlock reference %s of %s inserted.", refId.handle().toString().c_str(),
                            block ? block->name() : L""));
}

}  // namespace

void registerInsertCommand() { editor().addBuiltin(L"INSERT", commandInsert); }
