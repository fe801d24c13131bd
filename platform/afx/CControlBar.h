#pragma once
// Control bars: windows that line a frame's sides (toolbars, the status bar, dock bars) or float
// in a small frame of their own. A bar's own styles (CBRS_...) live in m_dwStyle; the window gets
// the rest.

#include "afx/CWnd.h"
#include "win/AutomationTargets.h"

class CDockBar;
class CFrameWnd;

// ---- Bar styles ---------------------------------------------------------------------------------
inline constexpr DWORD CBRS_FLOATING = 0x0001;  // set while the bar floats
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;  // the status bar shows a button's prompt under the pointer
inline constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
inline constexpr DWORD CBRS_BORDER_3D = 0x0080;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_NOALIGN = 0;
// Every bit that belongs to the bar rather than to its window.
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;

// ---- Window identifiers -------------------------------------------------------------------------
inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
inline constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// CalcDynamicLayout modes.
inline constexpr DWORD LM_STRETCH = 0x01;
inline constexpr DWORD LM_HORZ = 0x02;
inline constexpr DWORD LM_MRUWIDTH = 0x04;
inline constexpr DWORD LM_HORZDOCK = 0x08;
inline constexpr DWORD LM_VERTDOCK = 0x10;
inline constexpr DWORD LM_LENGTHY = 0x20;
inline constexpr DWORD LM_COMMIT = 0x40;

// The framework's string for the idle status bar ("Ready").
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

class CControlBar : public CWnd, public AutomationPartSource {
 public:
  CControlBar() = default;
  ~CControlBar() override;

  // Sides the bar may dock on (CBRS_ALIGN_...); 0 keeps it floating.
  void EnableDocking(DWORD dockStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
  BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
  BOOL IsVisible() const;
  // The frame the bar lives in: its small floating frame while floating, else the frame whose
  // side it lines.
  CFrameWnd* GetParentFrame() const;
  // The frame that docks the bar (set by DockControlBar / FloatControlBar), or null.
  CFrameWnd* GetDockSite() const { return m_pDockSite; }
  CDockBar* GetDockBar() const { return m_pDockBar; }
  DWORD GetDockStyle() const { return m_dwDockStyle; }

  // The size the bar wants: stretched to the side's length or as small as its content.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
  virtual CSize CalcDynamicLayout(int length, DWORD mode);
  // The client area after the bar's borders and gripper.
  void CalcInsideRect(CRect& rect, BOOL horz) const;
  // How much wider and taller the window is than its client area.
  CSize BorderSize(BOOL horz) const;
  // The command identifier under a point of the bar's client area, 0 for none.
  virtual UINT HitTestCommand(CPoint client) const;
  // The tooltip text for a command, asked when the bar's own map leaves a tooltip request: after
  // the '\n' of its string in the bar's resource module. A bar whose tips change overrides it.
  virtual std::wstring TipText(UINT id) const;
  // ("gripper", id): where a person grabs the docked bar to drag it.
  BOOL GetAutomationPart(const AutomationPart& part, RECT& rect) const override;

  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  int m_cxLeftBorder = 2;
  int m_cxRightBorder = 2;
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;

 protected:
  // Creates the bar's window: bar bits (CBRS_ALL) go to m_dwStyle, the rest to the window, with
  // the window class's own style bits (which share the low word with the bar's) added.
  BOOL CreateBarWindow(LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       DWORD classStyle = 0);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  const MessageMap* GetMessageMap() const override;
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  void OnNcPaint();
  // Paints the frame around the client area: background, borders and (docked) the gripper.
  void EraseNonClient();
  // Draws the gripper and borders in the window's frame; subclasses paint the rest.
  void DrawBorders(CDC* dc, CRect& rect);
  void DrawGripper(CDC* dc, const CRect& rect);

  // The bar's styles changed (docked on another side, floated): a toolbar turns upright.
  virtual void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) {}
  // Fly-by: what the pointer is over now; the frame's status bar follows.
  void UpdateFlyBy(UINT id);

  HINSTANCE m_hResourceModule = nullptr;

 private:
  friend class CFrameWnd;
  friend class CDockBar;
  friend class CMiniDockFrameWnd;
  CFrameWnd* m_pDockSite = nullptr;
  CDockBar* m_pDockBar = nullptr;
  UINT m_nFlyBy = 0;
  bool m_trackingLeave = false;
};

// The frame's status bar: one pane of text (prompts, "Ready").
class CStatusBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
  std::wstring GetPaneText(int index) const;
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
};
