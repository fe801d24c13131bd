#pragma once
// grivet-host with the plug-in loaded and a drawing, in which a scripted person works the
// template and style commands through their dialogs, with a template database in a folder of
// the test's own. After every command nothing may be left open, locked, captured or alive.

#include <string>
#include <vector>

#include "afx/CWnd.h"
#include "db/AcDbDatabase.h"
#include "support/Files.h"
#include "support/HostFixture.h"

class TemplatesSession : public HostFixture {
 protected:
  void SetUp() override;

  // Lets the person do what is queued, then checks the invariants.
  void settle();
  // Output of the steps queued since the last call, once they are done.
  std::string settled();

  AcDbDatabase& drawing() const;
  // Types TABLE: rows x cols, rows 1 high and columns 3 wide, top left corner at `corner`.
  void table(int rows, int cols, const std::string& corner);
  // The tables of a space of the drawing (model space by default), in drawing order.
  std::vector<AcDbObjectId> tables(AcDbObjectId space = AcDbObjectId::kNull) const;

  std::wstring pathOf(const std::string& name) const;
  // A new, empty template database, stored as the one to use.
  std::wstring freshDatabase(const std::string& name = "TemplateDb.db");
  std::wstring storedLocation() const;
  // The names the file lists now; the side database is gone again when this returns.
  std::vector<std::wstring> templatesIn(const std::wstring& path) const;
  // The person saves the table at `pick` as template `name` with the toolbar's button.
  void queueSave(const std::string& name, const std::string& pick);

  // The dialog the person looks at, as this program's copy of its class sees it.
  template <class Dialog>
  static Dialog& activeDialog()
  {
    return *static_cast<Dialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
  }
  // The text of a control of the active dialog.
  static std::wstring controlText(int id);

  TempFolder m_folder{"grivet-templates"};
  InvariantBaseline m_running;
};
