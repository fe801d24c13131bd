#pragma once
// Frame windows: a top-level window whose sides hold control bars (dock bars for toolbars, the
// status bar) and whose remaining area goes to the view (the child AFX_IDW_PANE_FIRST). Bars
// dock on the frame's dock bars or float in small frames of their own, and move between the two
// when the person drags them.

#include <memory>
#include <string>
#include <vector>

#include "afx/CControlBar.h"

class CDockBar;
class CMiniDockFrameWnd;

class CFrameWnd : public CWnd {
 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // Dock bars on the sides asked for (CBRS_ALIGN_...), made once each.
  void EnableDocking(DWORD dockStyle);
  // Docks the bar on the given dock bar (AFX_IDW_DOCKBAR_...), or with 0 on the first side the
  // bar allows (top, bottom, left, right); `rect` (screen) places it along that side.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
  void DockControlBar(CControlBar* bar, CDockBar* dockBar, LPCRECT rect = nullptr);
  // Floats the bar in a small frame whose window rectangle's top-left is `point` (screen);
  // `style` gives the bar's alignment while it floats (CBRS_ALIGN_...).
  void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
  // Shows or hides the bar (and its floating frame); the layout follows at once, or with `delay`
  // once the messages already waiting have been handled.
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // Bars take their room from the sides, the rest goes to the view.
  virtual void RecalcLayout(BOOL notify = TRUE);
  // RecalcLayout later, once, however often it is asked for before then.
  void DelayRecalcLayout();
  // The bar with this window identifier among the frame's bars, docked or floating.
  CControlBar* GetControlBar(UINT id) const;
  CDockBar* GetDockBar(UINT dockBarId) const;
  // The status bar line: a command's prompt (its string before '\n'), or text.
  virtual void SetMessageText(LPCTSTR text);
  void SetMessageText(UINT id);
  std::wstring GetMessageString(UINT id) const;
  // The text the status bar shows when nothing is under the pointer.
  virtual std::wstring GetIdleMessage() const;
  // The frame a window lives in (the window itself when it is one), or null.
  static CFrameWnd* FrameOf(const CWnd* wnd);
  // The frame that docks this one's bars (itself, or the owner of a floating frame).
  virtual CFrameWnd* GetDockSiteFrame() { return this; }

  // Registered by bars when they are created in or docked to the frame.
  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  const std::vector<CControlBar*>& ControlBars() const { return m_bars; }

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnSize(UINT kind, int cx, int cy);
  void OnSetFocus(CWnd* oldFocus);
  LRESULT OnDelayedLayout(WPARAM, LPARAM);
  BOOL OnEraseBkgnd(CDC* dc);
  // The window that takes the keyboard focus when the frame gets it (the view by default).
  virtual CWnd* FocusTarget() const;

 private:
  friend class CMiniDockFrameWnd;
  void LayOutBar(CControlBar* bar, CRect& rest);
  void FloatingFrameGone(CMiniDockFrameWnd* frame);

  std::vector<CControlBar*> m_bars;
  std::vector<CDockBar*> m_dockBars;  // owned; top, bottom, left, right as enabled
  std::vector<CMiniDockFrameWnd*> m_floatingFrames;  // owned
  std::vector<std::unique_ptr<CMiniDockFrameWnd>> m_goneFrames;  // windows gone, objects not yet
  bool m_inLayout = false;
  bool m_layoutPending = false;
};

// One side of a frame: holds the bars docked there in rows, one after another along the side.
class CDockBar : public CControlBar {
 public:
  static constexpr int kMargin = 2;  // space around the docked bars

  CDockBar() = default;
  BOOL Create(CFrameWnd* frame, UINT id);
  // The side (CBRS_ALIGN_...) this dock bar lines.
  DWORD Side() const { return m_dwStyle & CBRS_ALIGN_ANY; }
  // Takes the bar in, placed along the side by `screenRect` (appended without one).
  void AddBar(CControlBar* bar, LPCRECT screenRect);
  void RemoveBar(CControlBar* bar);
  const std::vector<CControlBar*>& Bars() const { return m_bars; }
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  // Places the docked bars inside the dock bar's client area of the given length.
  void LayOutBars(int length);

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }

 private:
  friend class CFrameWnd;
  // Where each visible bar goes (client coordinates) along a side of the given length: one after
  // another at the places they asked for, a new row when the side is full.
  struct Placement {
    CControlBar* bar = nullptr;
    CRect rect;
  };
  std::vector<Placement> Place(int length) const;

  std::vector<CControlBar*> m_bars;
  std::vector<int> m_offsets;  // where each bar asked to go along the side (client coordinates)
  int m_lastLength = 0;
};

// The small frame a floating bar lives in: a tool-window caption with the bar's text and a close
// box that hides the bar. Dragging the caption over a dock bar the bar may use docks it.
class CMiniDockFrameWnd : public CFrameWnd {
 public:
  BOOL Create(CFrameWnd* dockSite, CControlBar* bar, CPoint topLeft);
  CControlBar* Bar() const { return m_bar; }
  CFrameWnd* GetDockSiteFrame() override { return m_dockSite; }
  // Fits the frame around the bar's size, keeping its top-left corner.
  void FitToBar();
  void RecalcLayout(BOOL notify = TRUE) override;
  // Lets go of the bar (it is docked elsewhere now) and goes.
  void ReleaseBar();
  // The bar's window is going (its module unloads): an empty frame hides and goes soon after.
  void BarGone();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  const MessageMap* GetMessageMap() const override;
  CWnd* FocusTarget() const override;
  void OnClose();
  void OnNcLButtonDown(UINT hitTest, CPoint point);
  void OnDestroy();
  BOOL OnNcActivate(BOOL active);
  int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
  void PostNcDestroy() override;

 private:
  CFrameWnd* m_dockSite = nullptr;
  CControlBar* m_bar = nullptr;
  bool m_destroying = false;
};
