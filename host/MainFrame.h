#pragma once
// grivet-host's main frame: the top-level window that holds the editor's views and the
// applications' tool windows.

#include "win/CWnd.h"

class CMainFrame : public CWnd {
 public:
  // Fills the screen; becomes the frame the editor hands to applications.
  BOOL Create(int width, int height);
  ~CMainFrame() override;
  // The window that fills the client area (the drawing view), kept sized with it.
  void SetClientView(CWnd* view) { m_clientView = view; }

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  void OnSize(UINT kind, int cx, int cy);
  void OnDestroy();

 private:
  CWnd* m_clientView = nullptr;
};
