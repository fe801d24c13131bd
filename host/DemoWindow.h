#pragma once
// A small window to try the window system with: two push buttons, a row of four colour cells
// and a counter. The DEMOWINDOW command runs it modally, so scripts can drive it with ':' lines.

#include "afx/CWnd.h"
#include "win/AutomationTargets.h"

class CDemoButton : public CWnd {
 public:
  BOOL Create(LPCTSTR text, const RECT& rect, CWnd* parent, UINT id);

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);

 private:
  bool m_pushed = false;
};

class CDemoWindow : public CWnd, public AutomationPartSource {
 public:
  static constexpr UINT kCountButton = 101;
  static constexpr int kCells = 4;

  BOOL Create();
  int count() const { return m_count; }
  int chosenCell() const { return m_cell; }

 protected:
  const MessageMap* GetMessageMap() const override;
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnClose();
  void OnCount();
  void OnCancel();

 private:
  CRect cellRect(int index) const;

  CDemoButton m_countButton;
  CDemoButton m_closeButton;
  int m_count = 0;
  int m_cell = -1;
};
