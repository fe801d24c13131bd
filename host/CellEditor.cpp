/*
 * Edits one table cell in place. Open reads the cell's text and text height, closes the table
 * again, then builds the edit control; Enter or loss of focus leads to Commit, Escape to Cancel.
 * Commit and Cancel end the control through Close, and only Commit opens the table for write, so
 * the table is not held open while the person types.
 */
#include "host/CellEditor.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "db/AcDbObjectPointer.h"
#include "db/AcDbUndoRecord.h"
#include "db/table/AcDbTable.h"
#include "ed/Editor.h"
#include "ed/EditorFrame.h"

bool CCellEditor::Open(CWnd* view, const CellPick& cell, const RECT& place, double pixelSize)
{
  // An edit still open is finished first, as m_cell and m_original are about to be overwritten.
  if (IsOpen())
    Commit();
  double textHeight = 0;
  {
    AcDbObjectPointer<AcDbTable> table(cell.table, AcDb::kForRead);
    if (!table)
      return false;
    // A merged region shows the text of its first cell, and that is the one edited.
    m_cell = cell;
    int rowMax = cell.row, colMax = cell.col;
    table->GetJoinedRange(cell.row, cell.col, m_cell.row, rowMax, m_cell.col, colMax);
    // A cell of another kind starts as empty text, so leaving the box empty counts as unchanged
    // and writes nothing.
    m_original = table->GetCellKind(m_cell.row, m_cell.col) == 1 ? table->GetCellText(m_cell.row, m_cell.col) : L"";
    textHeight = table->GetCellTextHeight(m_cell.row, m_cell.col);
  }
  if (!Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, place, view, kId))
    return false;
  // The drawing's cap height is about 0.7 of the font's em; readable however far it is zoomed.
  int em = pixelSize > 0 ? static_cast<int>(std::lround(textHeight / pixelSize / 0.716)) : 0;
  // Height 2.5 at 0.1 units a pixel gives an em of 35; a place 30 pixels high limits it to 26. The
  // inner max keeps the upper bound from falling below 12.
  em = std::clamp(em, 12, std::max(12, static_cast<int>(place.bottom - place.top) - 4));
  m_font.DeleteObject();
  LOGFONTW font{};
  font.lfHeight = -em;
  std::wcscpy(font.lfFaceName, L"Arial");
  if (m_font.CreateFontIndirect(&font))
    SetFont(&m_font, FALSE);
  SetWindowText(m_original.c_str());
  SetFocus();
  SetSel(0, -1);
  return true;
}

void CCellEditor::Commit()
{
  if (!IsOpen() || m_closing)
    return;
  // The text is taken before Close destroys the window that holds it.
  std::wstring text = GetWindowText();
  Close();
  if (text == m_original)
    return;
  acdbBeginUndoStep(L"CELLTEXT");
  {
    AcDbObjectPointer<AcDbTable> table(m_cell.table, AcDb::kForWrite);
    if (table)
      table->PutCellText(m_cell.row, m_cell.col, text.c_str());
    else
      Editor::instance().print(L"\nThe table cannot be changed now: the cell keeps its text.");
  }
  Editor::instance().endUndoStep();
}

void CCellEditor::Cancel()
{
  if (IsOpen() && !m_closing)
    Close();
}

void CCellEditor::Close()
{
  // Moving the focus sends WM_KILLFOCUS while the window still exists; the flag makes the Commit
  // that follows return at once.
  m_closing = true;
  // Keys go back to the command line.
  if (::GetFocus() == m_hWnd)
    if (CWnd* frame = acedGetAcadFrame())
      frame->SetFocus();
  DestroyWindow();
  m_closing = false;
}

const MessageMap* CCellEditor::GetMessageMap() const
{
  static const MessageMap map(CEdit::GetMessageMap(), {
      on<WM_KILLFOCUS>(&CCellEditor::OnKillFocus),
  });
  return &map;
}

BOOL CCellEditor::PreTranslateMessage(MSG* msg)
{
  if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE))
    return CEdit::PreTranslateMessage(msg);
  if (msg->wParam == VK_RETURN)
    Commit();
  else
    Cancel();
  return TRUE;
}

void CCellEditor::OnKillFocus(CWnd*)
{
  Default();
  Commit();
}
