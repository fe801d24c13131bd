#pragma once
// A live preview: the selected cells shown in the drawing as a change would leave them, while
// the person rests on a choice. The change is made to a copy of the selected table, which the
// views draw in the table's place; the drawing is never opened for write, so a preview is no
// step of undo, never reaches a saved file, takes no document lock and leaves nothing open.
// Restoring withdraws the copy: the views show the table exactly as it is.

#include <functional>
#include <memory>

#include "db/AcDbObjectId.h"
#include "table/TableRecords.h"

class AcDbTable;

class CCellPreview {
 public:
  using Change = std::function<void(AcDbTable& table, const tagAcadTableRange& range)>;

  CCellPreview();
  ~CCellPreview();
  CCellPreview(const CCellPreview&) = delete;
  CCellPreview& operator=(const CCellPreview&) = delete;

  // Shows the change on the selected range of the selected table, in place of any change shown
  // before; false, with the drawing shown as it is, when no cells are selected.
  bool Show(const Change& change);
  // The drawing as it is again.
  void Restore();
  bool IsShown() const { return m_copy != nullptr; }

 private:
  AcDbObjectId m_table;
  std::unique_ptr<AcDbTable> m_copy;
};
