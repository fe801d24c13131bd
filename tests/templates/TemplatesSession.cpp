/*
 * Drives a host session by queueing the steps of a scripted person and then compares what is held
 * with a baseline. SetUp takes that baseline after the start, so what the loaded host holds at
 * rest does not count. The helpers for commands and clicks merely queue input, and nothing happens
 * until settle() runs it; settled() also returns the output. The reading helpers let go of the
 * objects and files they open before they return.
 */
#include "TemplatesSession.h"

#include "db/AcDbObjectPointer.h"
#include "db/symtab/AcDbBlockTableRecord.h"
#include "db/table/AcDbTable.h"
#include "rx/textconv.h"
#include "templates/CTemplateDatabase.h"
#include "win/winuser.h"

void TemplatesSession::SetUp()
{
  HostFixture::SetUp();
  m_registryFile = (m_folder / "registry.reg").string();
  start();
  m_running = InvariantBaseline::now();
}

void TemplatesSession::settle()
{
  run();
  expectNothingCaptured();
  expectInvariants(m_running);
}

std::string TemplatesSession::settled()
{
  settle();
  return takeOutput();
}

AcDbDatabase& TemplatesSession::drawing() const { return *acdbHostApplicationServices()->workingDatabase(); }

void TemplatesSession::table(int rows, int cols, const std::string& corner)
{
  person().type("TABLE").type(std::to_string(rows)).type(std::to_string(cols)).type("1").type("3").type(corner);
}

std::vector<AcDbObjectId> TemplatesSession::tables(AcDbObjectId space) const
{
  std::vector<AcDbObjectId> found;
  AcDbObjectPointer<AcDbBlockTableRecord> block(space.isNull() ? drawing().modelSpaceId() : space, AcDb::kForRead);
  for (const AcDbObjectId& id : block->entityIds()) {
    // Opening an entity that is no table as AcDbTable fails, which filters lines, texts and
    // references out.
    AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
    if (table)
      found.push_back(id);
  }
  return found;
}

std::wstring TemplatesSession::pathOf(const std::string& name) const { return fromUtf8((m_folder / name).string()); }

std::wstring TemplatesSession::freshDatabase(const std::string& name)
{
  std::wstring path = pathOf(name);
  EXPECT_TRUE(CTemplateDatabase::CreateEmptyTemplateDb(path));
  EXPECT_TRUE(CTemplateDatabase().WriteTemplateDbLocation(path));
  return path;
}

std::wstring TemplatesSession::storedLocation() const { return CTemplateDatabase().ReadTemplateDbLocation(); }

std::vector<std::wstring> TemplatesSession::templatesIn(const std::wstring& path) const
{
  auto side = CTemplateDatabase::OpenTemplateDb(path);
  // A file that cannot be opened gives the same empty list as a database without templates.
  return side ? CTemplateDatabase::ListTemplates(*side) : std::vector<std::wstring>{};
}

void TemplatesSession::queueSave(const std::string& name, const std::string& pick)
{
  person().act("click toolbar 32771").act("type 229 " + name).act("click 230").type(pick).act("click 1");
}

std::wstring TemplatesSession::controlText(int id)
{
  WCHAR text[512] = {};
  ::GetWindowTextW(::GetDlgItem(::GetActiveWindow(), id), text, 512);
  return text;
}
