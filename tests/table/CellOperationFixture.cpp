/*
 * Runs a test's function as the body of a real editor command. SetUp registers one command whose
 * handler calls whatever function is stored; queueCommand stores it and types the command's name,
 * and runQueued lets the editor work through the input, then checks that the state is back to what
 * SetUp noted.
 */
#include "CellOperationFixture.h"

#include "ed/AcEdCommandStack.h"

namespace {

// The handler takes no arguments, so the function reaches it through this variable; only one can
// be queued at a time.
std::function<void()> g_operation;

void runOperation()
{
  if (g_operation)
    g_operation();
}

}  // namespace

void CellOperationTest::SetUp()
{
  HostFixture::SetUp();
  startBare();
  AcEdCommandStack::instance().addCommand(L"TEST", L"OPERATION", L"OPERATION", 0, runOperation);
  takeOutput();
  // Noted last, so that the drawing and the command count as already there.
  m_started = InvariantBaseline::now();
}

void CellOperationTest::TearDown()
{
  AcEdCommandStack::instance().removeGroup(L"TEST");
  g_operation = nullptr;
  HostFixture::TearDown();
}

AcDbDatabase& CellOperationTest::drawing() { return *acdbHostApplicationServices()->workingDatabase(); }

AcDbObjectId CellOperationTest::table(int rows, int cols, const AcGePoint3d& position)
{
  return addTable(drawing(), rows, cols, 1, 10, position);
}

AcDbObjectId CellOperationTest::selectedTable(int rows, int cols, const tagAcadTableRange& selection,
                                              const AcGePoint3d& position)
{
  AcDbObjectId id = table(rows, cols, position);
  select(id, selection);
  return id;
}

void CellOperationTest::select(AcDbObjectId id, const tagAcadTableRange& s)
{
  changeTable(id, [&](AcDbTable& t) { ASSERT_EQ(t.setSubSelection(s.rowMin, s.rowMax, s.colMin, s.colMax), Acad::eOk); });
}

void CellOperationTest::runAsCommand(std::function<void()> operation, std::initializer_list<std::string> answers)
{
  queueCommand(std::move(operation));
  // Typed after the command's name, so the operation's prompts read them in this order.
  for (const std::string& answer : answers)
    person().type(answer);
  runQueued();
}

void CellOperationTest::queueCommand(std::function<void()> operation)
{
  g_operation = std::move(operation);
  person().type("OPERATION");
}

void CellOperationTest::runQueued()
{
  run();
  // Dropped before the check, so that nothing the function captured is still held by then.
  g_operation = nullptr;
  expectInvariants(m_started);
}
