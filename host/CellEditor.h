#pragma once
// The edit box a double click opens over a table cell: it holds the cell's text; Enter, or the
// focus going elsewhere, puts what it holds into the cell as one step of undo, and Escape
// leaves the cell as it was. Scripts reach it as the part "celltext" of the drawing view.

#include <string>

#include "afx/CGdiObject.h"
#include "afx/Controls.h"
#include "host/TablePick.h"

class CCellEditor : public CEdit {
 public:
  static constexpr UINT kId = 0xE900;

  // Opens over the cell (its merged region), in window coordinates of `view`, its text as large
  // as the drawing shows it at `pixelSize` drawing units a pixel; false when the cell cannot be
  // read.
  bool Open(CWnd* view, const CellPick& cell, const RECT& place, double pixelSize);
  bool IsOpen() const { return m_hWnd != nullptr; }
  // Puts the text into the cell if it was changed, then closes.
  void Commit();
  // Closes and leaves the cell as it was.
  void Cancel();

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  const MessageMap* GetMessageMap() const override;
  void OnKillFocus(CWnd* next);

 private:
  void Close();
  CellPick m_cell;
  std::wstring m_original;
  CFont m_font;
  bool m_closing = false;
};
