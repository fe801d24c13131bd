#pragma once
// An editor with a drawing in which the cell operations run the way the toolbar runs them:
// as the body of a command, with a scripted person answering its prompts.

#include <functional>
#include <initializer_list>
#include <string>

#include "support/Drawing.h"
#include "support/HostFixture.h"
#include "table/TableRecords.h"

class CellOperationTest : public HostFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  AcDbDatabase& drawing();
  // A table of rows x cols cells, 1 high and 10 wide, its top left corner at `position`.
  AcDbObjectId table(int rows, int cols, const AcGePoint3d& position = AcGePoint3d::kOrigin);
  // The same with the cells of `selection` selected.
  AcDbObjectId selectedTable(int rows, int cols, const tagAcadTableRange& selection,
                             const AcGePoint3d& position = AcGePoint3d::kOrigin);
  void select(AcDbObjectId table, const tagAcadTableRange& selection);

  // Runs `operation` as a command; the person then types the answers to its prompts. Afterwards
  // nothing may be left open, locked, captured or alive.
  void runAsCommand(std::function<void()> operation, std::initializer_list<std::string> answers = {});
  // The same in two steps, for a person who does more than type: the command is typed, then the
  // test queues the person's steps, then runQueued() lets the person do them all.
  void queueCommand(std::function<void()> operation);
  void runQueued();

 private:
  InvariantBaseline m_started;
};
