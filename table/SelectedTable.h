#pragma once
// Finding the table that carries the cell sub-selection, and the frame every table operation runs in.

#include <functional>
#include <string>

#include "db/AcDbObjectPointer.h"
#include "table/TableRecords.h"

class AcApDocument;
class AcDbObjectId;
class AcDbTable;

// Calls `visit` with the id of every table of the drawing, in the drawing's selection order,
// until it returns false. False when the drawing cannot be searched.
bool ForEachTableId(const std::function<bool(const AcDbObjectId& id)>& visit);

// The first table, in the drawing's selection order, that carries a cell sub-selection, open for
// write; the caller closes it. Null when there is none.
AcDbTable* FindSelectedTable();

// The envelope of every operation on the selected table: the current document locked for write
// and the table that carries the cell sub-selection open for write, given back on every way out:
// the table first, then the lock, then (when asked) the keyboard focus to the editor's frame.
// Outside a command, what changes under the lock is one step of undo named `step`: the text of
// the button or menu item the person chose.
class SelectedTableScope {
 public:
  explicit SelectedTableScope(const std::wstring& step);
  ~SelectedTableScope();
  SelectedTableScope(const SelectedTableScope&) = delete;
  SelectedTableScope& operator=(const SelectedTableScope&) = delete;

  // Null when no table carries a sub-selection.
  AcDbTable* table() const { return m_table.object(); }
  const tagAcadTableRange& range() const { return m_range; }
  // Closes the table before the end, still inside the lock.
  void closeTable();
  void giveFocusToFrameAtEnd() { m_focusToFrame = true; }

 private:
  AcApDocument* m_document;
  AcDbObjectPointer<AcDbTable> m_table;
  tagAcadTableRange m_range;
  bool m_focusToFrame = false;
};

// The message of an operation that finds no selected table.
inline constexpr const wchar_t* kNoTableMessage = L"\nThe selection isn't a table.";

// Runs `work` on the selected table and its range inside the document lock, as the step of undo
// `step`; closes the table, releases the lock and gives the keyboard focus back to the editor's
// frame. Without a selected table it prints the message, queues ESC and returns false.
bool RunOnSelectedTable(const std::wstring& step,
                        const std::function<void(AcDbTable& table, const tagAcadTableRange& range)>& work);
// The same, and `afterClose` runs once the table is closed, still inside the lock (an operation
// that goes on to ask the person for more).
bool RunOnSelectedTable(const std::wstring& step,
                        const std::function<void(AcDbTable& table, const tagAcadTableRange& range)>& work,
                        const std::function<void()>& afterClose);

// Calls `visit` for every cell of the range, row by row.
template <typename Visit>
void ForEachCell(const tagAcadTableRange& range, Visit visit)
{
  for (int row = range.rowMin; row <= range.rowMax; ++row)
    for (int col = range.colMin; col <= range.colMax; ++col)
      visit(row, col);
}
