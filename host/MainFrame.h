#pragma once
// grivet-host's main frame: the top-level window with dock bars on its four sides for
// applications' toolbars, the drawing view in the middle, and the command-line window above the
// status bar at the bottom.

#include "afx/CFrameWnd.h"
#include "host/CommandLineBar.h"

class CMainFrame : public CFrameWnd {
 public:
  // The frame's own bars (AFX_IDW_STATUS_BAR is the status bar).
  static constexpr UINT kCommandLineId = AFX_IDW_CONTROLBAR_FIRST + 0x10;

  // Fills the screen; becomes the frame the editor hands to applications.
  BOOL Create(int width, int height);
  ~CMainFrame() override;
  // The window that fills what the bars leave of the client area (the drawing view).
  void SetClientView(CWnd* view);
  CStatusBar& StatusBar() { return m_statusBar; }
  CCommandLineBar& CommandLine() { return m_commandLine; }

 protected:
  const MessageMap* GetMessageMap() const override;
  // Keys typed while the frame has the focus are the command line's.
  CWnd* FocusTarget() const override { return nullptr; }
  // Anywhere in the frame: Ctrl+Z and Ctrl+Y undo and redo (U, REDO), Ctrl+S saves (QSAVE) and
  // Ctrl+O opens (OPEN); Escape with no command running also clears the cell selection; a press
  // outside the in-place cell editor ends the editing first.
  BOOL PreTranslateMessage(MSG* msg) override;
  // The close box and Alt+F4 end the session as QUIT does.
  void OnClose();
  void OnDestroy();
  void OnChar(UINT character, UINT repeats, UINT flags);
  // The wheel turned over the drawing view zooms it, whichever window has the focus.
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

 private:
  CStatusBar m_statusBar;
  CCommandLineBar m_commandLine;
};
