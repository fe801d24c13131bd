#pragma once
// grivet-host's main frame: the top-level window that holds the editor's views and the
// applications' tool windows.

#include "win/CWnd.h"

class CMainFrame : public CWnd {
 public:
  // Fills the screen; becomes the frame the editor hands to applications.
  BOOL Create(int width, int height);
  ~CMainFrame() override;

 protected:
  const MessageMap* GetMessageMap() const override;
  void OnPaint();
  void OnDestroy();
};
