#pragma once
// The drop-down popup the three palettes share: a borderless pop-up with a caption strip over a
// grid of cells, run modally under a toolbar button. It tracks the cell under the pointer or the
// keyboard cursor and holds the mouse capture while open. A click on a cell (or Enter / Space)
// closes it with OK; a click outside, Escape, or a drag of the caption strip by more than 10
// pixels closes it with Cancel. After a drag the caller tears the palette off into its floating
// form. Each palette supplies its table, its grid and the picture of one cell.

#include <functional>
#include <string>
#include <vector>

#include "afx/CDialog.h"
#include "afx/CToolTipCtrl.h"
#include "win/AutomationTargets.h"

class CPalettePopup : public CDialog, public AutomationPartSource {
 public:
  // Indexes besides the cells: nothing, and the colour popup's two boxes.
  static constexpr int kNone = -1;
  static constexpr int kCustomBox = -2;
  static constexpr int kDefaultBox = -3;

  // After the run: the cell (or box) chosen; kNone when nothing was.
  int GetHotIndex() const { return m_hot; }
  // After the run: the person was dragging the caption strip away, so the caller tears off.
  bool PressedInStrip() const { return m_pressedInStrip; }
  int GetCurrentIndex() const { return m_current; }
  // Told each time the pointer or the keys move onto another cell or box, or off them (kNone):
  // what a live preview follows.
  std::function<void(int index)> hotChanged;

  // Client rectangles: a cell or box (empty when there is none), and the caption strip.
  CRect ItemRect(int index) const;
  CRect StripRect() const { return m_strip; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override;
  std::string NameAutomationPart(const AutomationPart& part) const override;
  void OnCancel() override;

 protected:
  struct Grid {
    int itemCount;
    int columns;
    int cellSize;
  };
  CPalettePopup(UINT templateId, CPoint at, CWnd* parent, Grid grid, bool captionStrip = true);

  // ---- What each palette supplies ----
  // The cell's name, its tooltip.
  virtual std::wstring ItemName(int index) const = 0;
  // The cell's picture, over the face and edge the popup drew.
  virtual void DrawItemPicture(CDC& dc, int index, const CRect& cell) = 0;
  // The window size, with the strip and the cells placed; by default the grid under the strip.
  virtual CSize Layout();
  // A box outside the grid (the colour popup's), empty when there is none.
  virtual CRect BoxRect(int) const { return CRect(); }
  // Everything the popup paints, in order: the cells, and the boxes of the colour popup.
  virtual std::vector<int> Items() const;
  virtual void PaintItem(CDC& dc, int index);
  // Where an arrow key takes the hot cell from `hot`.
  virtual int NextByKey(UINT key, int hot) const;

  // ---- For the palettes ----
  int Margin() const { return m_margin; }
  int CellSize() const { return m_grid.cellSize; }
  int ItemCount() const { return m_grid.itemCount; }
  int Rows() const { return (m_grid.itemCount + m_grid.columns - 1) / m_grid.columns; }
  bool HasStrip() const { return m_captionStrip; }
  CRect CellRect(int index) const;
  // The face and edge of a cell or box: lighter when current, raised when hot, sunken when current.
  void PaintFace(CDC& dc, const CRect& r, int index) const;

  CRect m_strip;        // empty without a caption strip
  CPoint m_cellOrigin;  // top-left corner of cell 0
  int m_current = kNone;

  const MessageMap* GetMessageMap() const override;

 private:
  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnKillFocus(CWnd* newFocus);

  int HitTest(CPoint point) const;
  void SetHot(int index);
  void SetStripActive(bool active);
  bool InWindow(CPoint client) const;
  void Close(int result);
  void AddTips();

  CPoint m_at;
  Grid m_grid;
  bool m_captionStrip;
  int m_margin = 2;
  int m_hot = kNone;
  bool m_pressedInStrip = false;
  CPoint m_pressPoint;
  // The release that ends the click on the drop-down arrow reaches the popup first.
  bool m_firstReleaseSeen;
  bool m_stripActive = false;
  CToolTipCtrl m_tips;
};
