#pragma once
// The "Norvo Grivet" toolbar: a dockable control bar in the editor's frame with the line-weight
// combo and sixteen buttons. It paints its gripper and the strips of the last chosen colours,
// answers the tooltips of the two buttons whose picture follows the last choice, and saves its
// place when its window goes. What the buttons do is CToolbarHandle's business.

#include <cstdint>
#include <string>

#include "afx/CToolBar.h"
#include "table/CellAlignment.h"
#include "table/CellBorders.h"
#include "toolbar/CAcUiLineWeightComboBoxEx.h"

class CGvToolbar : public CToolBar {
 public:
  CGvToolbar();
  ~CGvToolbar() override;

  CAcUiLineWeightComboBoxEx lineWeightCombo;

  // The last choices of the drop-downs and palettes; -1 while nothing is chosen, -3 for the
  // "ByBlock" or "None" box. They live as long as the module and are not saved.
  int lastTextColorIndex = -1;
  int lastFillColorIndex = -1;
  int lastBorderColorIndex = -1;
  int lastBorderStyle = 0;
  std::wstring lastBorderStyleName = kBorderStyleNames[0];
  int lastAlignment = 0;
  std::wstring lastAlignmentName = kAlignmentNames[0];

  COLORREF highlightColor, faceColor, shadowColor;
  // When the window was last hidden (seconds since 1970): a bar hidden just before its window
  // goes was hidden by the editor closing, not by the person, and is saved as visible.
  std::int64_t lastHideTime;
  // The button pictures; the toolbar control shows them and never owns them.
  CImageList buttonImages;

  // The screen rectangle of a button, for a drop-down to open under.
  CRect ButtonScreenRect(UINT id) const;
  // Shows another image on a button, keeping its identifier and style.
  void SetButtonImage(UINT id, int image);
  // Repaints one button (its colour strip changed).
  void RedrawButton(UINT id);
  // The keys of the toolbar and its combo (ToolbarKeyboard.h).
  BOOL PreTranslateMessage(MSG* msg) override;
  // What the tooltip shows: the last choice for the two buttons whose picture follows it.
  std::wstring TipText(UINT id) const override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  void OnNcPaint();
  void OnWindowPosChanging(WINDOWPOS* pos);
  void OnDestroy();
  void OnUpdateButton(CCmdUI*) {}

 private:
  void DrawColorStrip(CDC& dc, UINT id, int colorIndex);
  void DrawGripper(CWindowDC& dc);
  void SaveState();
};

// The one toolbar of the module.
CGvToolbar& theToolbar();
